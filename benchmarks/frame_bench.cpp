// SPDX-License-Identifier: Zlib
// A trivial game on the engine, capped at 60 passes a second by the frame
// clock: how evenly its passes come (the mean and spread of the period, goal
// 16.67 ms within 1 %) and what share of a core it takes (goal under 2 %).
// Each row runs in a process of its own, on whatever display the environment
// names:
//   a game started bare        no SDL setting at all, as a game run from its
//                              build folder or a file manager starts;
//   SDL's OpenGL renderer      what SDL chooses on X11 when nobody steers it;
//   engine and clock alone     started bare, drawing and flipping nothing:
//                              what the library itself takes of the above.
// usage: korvane_frame_bench [--seconds N] [--row bare|opengl|idle]

#include "gl_libraries.h"
#include "measure.h"

#include <korvane/frameclock.h>
#include <korvane/gamestate.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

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
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) {
                game->Quit();
            }
        }
    }
    void Update(CGameEngine*) override { periods.push_back(clock.Tick()); }
    void Draw(CGameEngine* game) override {
        if (draws) {
            SDL_FillRect(game->screen, nullptr, SDL_MapRGB(game->screen->format, 20, 40, 90));
            SDL_Flip(game->screen);
        }
    }

    bool draws = true;
    CFrameClock clock;
    std::vector<double> periods;
};

TrivialState trivial;

int RunRow(const char* row, double seconds) {
    CGameEngine game;
    game.Init("Frame bench", 480, 272, 16, false);
    if (!game.screen) {
        std::fprintf(stderr, "frame bench: no window: %s\n", SDL_GetError());
        game.Cleanup();
        return 1;
    }
    game.ChangeState(&trivial);
    auto pass = [&game] {
        game.HandleEvents();
        game.Update();
        game.Draw();
    };
    for (int warmUp = 0; warmUp < 30; ++warmUp) {
        pass();
    }
    trivial.periods.clear();
    const double cpu = Seconds(CLOCK_PROCESS_CPUTIME_ID), wall = Seconds(CLOCK_MONOTONIC);
    while (Seconds(CLOCK_MONOTONIC) - wall < seconds && game.Running()) {
        pass();
    }
    const double cpuShare = (Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu) / (Seconds(CLOCK_MONOTONIC) - wall);
    const long peakKib = StatusField("self", "VmHWM:");
    const size_t glLibraries = GlLibraries("self").size();
    char driver[32] = "?";
    SDL_VideoDriverName(driver, sizeof driver);
    game.Cleanup();

    double sum = 0, squares = 0;
    for (double period : trivial.periods) {
        sum += period;
    }
    const double mean = sum / double(trivial.periods.size());
    for (double period : trivial.periods) {
        squares += (period - mean) * (period - mean);
    }
    const double spread = std::sqrt(squares / double(trivial.periods.size()));
    std::printf("%-26s on %-7s period mean %6.3f ms (%+.2f %% of 16.667), spread %.3f ms, %zu passes; "
                "CPU %5.2f %% of a core (goal < 2 %%); peak memory %5.1f MB; %zu OpenGL libraries\n",
                row, driver, mean * 1e3, (mean * 60 - 1) * 100, spread * 1e3, trivial.periods.size(),
                cpuShare * 100, double(peakKib) / 1024, glLibraries);
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    double seconds = 5;
    const char* row = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
            seconds = std::atof(argv[++i]);
        } else if (std::strcmp(argv[i], "--row") == 0 && i + 1 < argc) {
            row = argv[++i];
        } else {
            std::fprintf(stderr, "usage: korvane_frame_bench [--seconds N] [--row bare|opengl|idle]\n");
            return 2;
        }
    }
    if (row) {
        trivial.draws = std::strcmp(row, "idle") != 0;
        const char* name = std::strcmp(row, "bare") == 0     ? "a game started bare"
                           : std::strcmp(row, "opengl") == 0 ? "SDL's OpenGL renderer"
                                                             : "engine and clock alone";
        return RunRow(name, seconds);
    }
    // Each row in a fresh process: an OpenGL library once mapped stays.
    struct Row {
        const char* name;
        const char* renderer;
        const char* acceleration;
    };
    const Row rows[] = {{"bare", nullptr, nullptr}, {"opengl", "opengl", "1"}, {"idle", nullptr, nullptr}};
    int failures = 0;
    for (const Row& each : rows) {
        const pid_t child = fork();
        if (child == 0) {
            unsetenv("SDL_RENDER_DRIVER");
            unsetenv("SDL_FRAMEBUFFER_ACCELERATION");
            if (each.renderer) {
                setenv("SDL_RENDER_DRIVER", each.renderer, 1);
                setenv("SDL_FRAMEBUFFER_ACCELERATION", each.acceleration, 1);
            }
            const std::string time = std::to_string(seconds);
            execl("/proc/self/exe", argv[0], "--seconds", time.c_str(), "--row", each.name, nullptr);
            _exit(127);
        }
        int status = 0;
        waitpid(child, &status, 0);
        failures += !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    return failures ? 1 : 0;
}
