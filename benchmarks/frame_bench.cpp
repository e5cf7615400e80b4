// SPDX-License-Identifier: Zlib
// A trivial game on the engine, capped at 60 passes a second by the frame
// clock: how evenly its passes come (the mean and spread of the period, goal
// 16.67 ms within 1 %) and what share of a core it takes (goal under 2 %).
// Each row runs in a process of its own, on whatever display the environment
// names, in turns, so that a busy neighbour falls on every row alike:
//   a game started bare        no SDL setting at all, as a game run from its
//                              build folder or a file manager starts;
//   the same game on SDL alone the same events, fill, flip and clock with no
//                              engine, in the settings the engine would give
//                              SDL: what the engine adds is the difference;
//   SDL's OpenGL renderer      what SDL chooses on X11 when nobody steers it;
//   engine and clock alone     started bare, drawing and flipping nothing.
// usage: korvane_frame_bench [--seconds N] [--turns N] [--json FILE]
//                            [--row bare|plain|opengl|idle]
// (--row runs one row once in this process, for perf or callgrind.)

#include "gl_libraries.h"
#include "measure.h"

#include <korvane/frameclock.h>
#include <korvane/gamestate.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Figures {
    double periodMs, spreadMs, cpuPercent, peakMb;
    long passes, glLibraries;
    char driver[16];
};

struct Row {
    const char* key;
    const char* label;
    const char* renderer; // the SDL settings the row runs with; none: left to the engine
    const char* acceleration;
};

const Row rows[] = {
    {"bare", "a game started bare", nullptr, nullptr},
    {"plain", "the same game on SDL alone", "software", "0"},
    {"opengl", "SDL's OpenGL renderer", "opengl", "1"},
    {"idle", "engine and clock alone", nullptr, nullptr},
};

// What the game does each pass, with or without the engine around it.
void TakeEvents(bool& running) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            running = false;
        }
    }
}

void Paint(SDL_Surface* screen) {
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 20, 40, 90));
    SDL_Flip(screen);
}

class TrivialState final : public CGameState {
  public:
    void Init() override {
        clock.SetFrameCap(60);
        clock.Restart();
    }
    void Cleanup() override {}
    void Pause() override {}
    void Resume() override { clock.Restart(); }
    void HandleEvents(CGameEngine* game) override {
        bool running = true;
        TakeEvents(running);
        if (!running) {
            game->Quit();
        }
    }
    void Update(CGameEngine*) override { periods.push_back(clock.Tick()); }
    void Draw(CGameEngine* game) override {
        if (draws) {
            Paint(game->screen);
        }
    }

    bool draws = true;
    CFrameClock clock;
    std::vector<double> periods;
};

// Runs `pass` for `seconds` after a warm-up; fills in what the row measured.
template <class Pass> void Play(double seconds, std::vector<double>& periods, Figures& figures, Pass pass) {
    for (int warmUp = 0; warmUp < 30; ++warmUp) {
        pass();
    }
    periods.clear();
    const double cpu = Seconds(CLOCK_PROCESS_CPUTIME_ID), wall = Seconds(CLOCK_MONOTONIC);
    while (Seconds(CLOCK_MONOTONIC) - wall < seconds && pass()) {
    }
    figures.cpuPercent = (Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu) / (Seconds(CLOCK_MONOTONIC) - wall) * 100;
    figures.peakMb = double(StatusField("self", "VmHWM:")) / 1024;
    figures.glLibraries = long(GlLibraries("self").size());
    if (!SDL_VideoDriverName(figures.driver, sizeof figures.driver)) {
        std::strcpy(figures.driver, "?");
    }
    double sum = 0, squares = 0;
    for (double period : periods) {
        sum += period;
    }
    const double mean = sum / double(periods.size());
    for (double period : periods) {
        squares += (period - mean) * (period - mean);
    }
    figures.periodMs = mean * 1e3;
    figures.spreadMs = std::sqrt(squares / double(periods.size())) * 1e3;
    figures.passes = long(periods.size());
}

bool NoWindow(SDL_Surface* screen) {
    if (!screen) {
        std::fprintf(stderr, "frame bench: no window: %s\n", SDL_GetError());
    }
    return !screen;
}

bool RunOnEngine(const Row& row, double seconds, Figures& figures) {
    TrivialState trivial;
    trivial.draws = std::strcmp(row.key, "idle") != 0;
    CGameEngine game;
    game.Init("Frame bench", 480, 272, 16, false);
    if (NoWindow(game.screen)) {
        game.Cleanup();
        return false;
    }
    game.ChangeState(&trivial);
    Play(seconds, trivial.periods, figures, [&game] {
        game.HandleEvents();
        game.Update();
        game.Draw();
        return game.Running();
    });
    game.Cleanup();
    return true;
}

bool RunOnSdl(double seconds, Figures& figures) {
    SDL_Init(SDL_INIT_EVERYTHING);
    SDL_Surface* screen = SDL_SetVideoMode(480, 272, 16, 0);
    if (NoWindow(screen)) {
        SDL_Quit();
        return false;
    }
    CFrameClock clock;
    clock.SetFrameCap(60);
    std::vector<double> periods;
    bool running = true;
    Play(seconds, periods, figures, [&] {
        TakeEvents(running);
        periods.push_back(clock.Tick());
        Paint(screen);
        return running;
    });
    SDL_Quit();
    return true;
}

// Gives SDL the row's settings and none of the caller's, then runs it.
bool RunRow(const Row& row, double seconds, Figures& figures) {
    unsetenv("SDL_RENDER_DRIVER");
    unsetenv("SDL_FRAMEBUFFER_ACCELERATION");
    if (row.renderer) {
        setenv("SDL_RENDER_DRIVER", row.renderer, 1);
        setenv("SDL_FRAMEBUFFER_ACCELERATION", row.acceleration, 1);
    }
    return std::strcmp(row.key, "plain") == 0 ? RunOnSdl(seconds, figures)
                                              : RunOnEngine(row, seconds, figures);
}

void Print(const Row& row, const Figures& figures) {
    std::printf("%-26s on %-7s period mean %6.3f ms (%+.2f %% of 16.667), spread %.3f ms, %ld passes; "
                "CPU %5.2f %% of a core (goal < 2 %%); peak memory %5.1f MB; %ld OpenGL libraries\n",
                row.label, figures.driver, figures.periodMs, (figures.periodMs * 60e-3 - 1) * 100,
                figures.spreadMs, figures.passes, figures.cpuPercent, figures.peakMb, figures.glLibraries);
    std::fflush(stdout);
}

// Runs `row` in a fresh process: an OpenGL library once mapped stays.
bool RunInChild(const Row& row, double seconds, Figures& figures) {
    int channel[2];
    if (pipe(channel) != 0) {
        return false;
    }
    const pid_t child = fork();
    if (child < 0) {
        close(channel[0]);
        close(channel[1]);
        return false;
    }
    if (child == 0) {
        close(channel[0]);
        Figures measured{};
        const bool ran = RunRow(row, seconds, measured);
        _exit(ran && write(channel[1], &measured, sizeof measured) == ssize_t(sizeof measured) ? 0 : 1);
    }
    close(channel[1]);
    const bool readAll = read(channel[0], &figures, sizeof figures) == ssize_t(sizeof figures);
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return readAll && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string JsonRow(const Row& row, const std::vector<Figures>& turns) {
    std::vector<double> period, spread, cpu;
    for (const Figures& turn : turns) {
        period.push_back(turn.periodMs);
        spread.push_back(turn.spreadMs);
        cpu.push_back(turn.cpuPercent);
    }
    return JsonString(row.key) + ": {\"label\": " + JsonString(row.label) +
           ", \"period_ms\": " + JsonSpread(period) + ", \"spread_ms\": " + JsonSpread(spread) +
           ", \"cpu_percent\": " + JsonSpread(cpu) + ", \"peak_mb\": " + JsonNumber(turns.back().peakMb) +
           ", \"gl_libraries\": " + JsonNumber(double(turns.back().glLibraries)) + "}";
}

double MedianCpu(const std::vector<Figures>& turns) {
    std::vector<double> cpu;
    for (const Figures& turn : turns) {
        cpu.push_back(turn.cpuPercent);
    }
    return Quantile(cpu, 0.5);
}

} // namespace

int main(int argc, char* argv[]) {
    double seconds = 5;
    int turns = 1;
    const char* json = nullptr;
    const char* only = nullptr;
    for (int i = 1; i < argc; ++i) {
        const bool valued = i + 1 < argc;
        if (std::strcmp(argv[i], "--seconds") == 0 && valued) {
            seconds = std::atof(argv[++i]);
        } else if (std::strcmp(argv[i], "--turns") == 0 && valued) {
            turns = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--json") == 0 && valued) {
            json = argv[++i];
        } else if (std::strcmp(argv[i], "--row") == 0 && valued) {
            only = argv[++i];
        } else {
            std::fprintf(stderr, "usage: korvane_frame_bench [--seconds N] [--turns N] [--json FILE] "
                                 "[--row bare|plain|opengl|idle]\n");
            return 2;
        }
    }
    if (only) {
        for (const Row& row : rows) {
            Figures figures{};
            if (std::strcmp(row.key, only) == 0) {
                const bool ran = RunRow(row, seconds, figures);
                if (ran) {
                    Print(row, figures);
                }
                return ran ? 0 : 1;
            }
        }
        std::fprintf(stderr, "frame bench: no row %s\n", only);
        return 2;
    }
    const size_t rowCount = sizeof rows / sizeof rows[0];
    std::vector<std::vector<Figures>> measured(rowCount);
    for (int turn = 1; turn <= turns; ++turn) {
        for (size_t i = 0; i < rowCount; ++i) {
            Figures figures{};
            if (!RunInChild(rows[i], seconds, figures)) {
                std::fprintf(stderr, "frame bench: the row \"%s\" failed\n", rows[i].label);
                return 1;
            }
            Print(rows[i], figures);
            measured[i].push_back(figures);
        }
    }
    // rows[0] is the game on the engine, rows[1] the same game on SDL alone.
    std::printf("engine over SDL alone, by CPU time (medians of %d turns): %.2f\n", turns,
                MedianCpu(measured[0]) / MedianCpu(measured[1]));
    if (!json) {
        return 0;
    }
    std::string figures =
        "{\"seconds\": " + JsonNumber(seconds) + ", \"turns\": " + JsonNumber(turns) + ", \"rows\": {";
    for (size_t i = 0; i < rowCount; ++i) {
        figures += (i ? ", " : "") + JsonRow(rows[i], measured[i]);
    }
    return WriteJson(json, figures + "}}") ? 0 : 1;
}
