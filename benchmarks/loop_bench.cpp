// SPDX-License-Identifier: Zlib
// The program's main loop against a bare hand-written SDL 1.2 loop doing the
// same work per pass (one poll, one blit of the same picture, one flip) and,
// with --native, against a native SDL2 loop in a process of its own
// (korvane_native_loop) doing the same visible work. The loops run in turn,
// round by round, the order turning each round, so that drift on a shared
// machine falls on all of them.
//
// Each round of each loop is timed by the wall clock and by the CPU time of
// its process (all threads: a renderer may run some), so the figures say both
// how many passes a second came out and what a pass cost. Prints medians and
// interquartile ranges of the rounds; the ratios are medians of each round's
// ratio. The display server's own work is not in the CPU figures.
//
// --profile N runs N passes of the program's loop in ProfiledPasses() alone,
// for callgrind and perf. --switches N times N screen switches. --json FILE
// also writes the figures there, with the process's peak memory and threads.
//
// usage: korvane_loop_bench [--rounds N] [--passes N] [--native PROGRAM]
//                           [--switches N] [--profile N] [--json FILE] PICTURE_FOLDER
// The video driver is SDL's choice: SDL_VIDEODRIVER=dummy, or a DISPLAY.

#include "caption.h"
#include "gameengine.h"
#include "gl_libraries.h"
#include "introstate.h"
#include "measure.h"
#include "menustate.h"

#include <limits.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

struct Loop {
    const char* name;
    const char* key;                // its name in the JSON figures
    std::function<Round(long)> run; // runs N passes and times them
    std::vector<Round> rounds;
};

// "median [q1 .. q3]"
std::string Spread(const std::vector<double>& values, const char* format) {
    char text[96];
    char piece[32];
    std::snprintf(piece, sizeof piece, format, Quantile(values, 0.5));
    std::string out = piece;
    std::snprintf(piece, sizeof piece, format, Quantile(values, 0.25));
    out += std::string(" [") + piece;
    std::snprintf(piece, sizeof piece, format, Quantile(values, 0.75));
    std::snprintf(text, sizeof text, "%s .. %s]", out.c_str(), piece);
    return text;
}

std::vector<double> Each(const Loop& loop, double (*figure)(const Round&)) {
    std::vector<double> values;
    for (const Round& round : loop.rounds) {
        values.push_back(figure(round));
    }
    return values;
}

double PassesPerSecond(const Round& r) { return double(r.passes) / r.wall; }
double CpuMicroseconds(const Round& r) { return r.cpu * 1e6 / double(r.passes); }
double WallOverCpu(const Round& r) { return r.wall / r.cpu; }

// Round by round, how many times `over`'s passes `under`'s cost.
std::vector<double> Ratios(const Loop& over, const Loop& under, bool byCpu) {
    std::vector<double> ratios;
    for (size_t i = 0; i < over.rounds.size(); ++i) {
        const Round &a = over.rounds[i], &b = under.rounds[i];
        ratios.push_back(byCpu ? CpuMicroseconds(b) / CpuMicroseconds(a)
                               : PassesPerSecond(a) / PassesPerSecond(b));
    }
    return ratios;
}

// The native loop, in its own process: it cannot share one with SDL 1.2,
// whose functions have the same names. It is told on stdin how many passes to
// run and answers on stdout with their wall time, CPU time and allocations.
class NativeLoop {
  public:
    bool Start(const char* program, const char* folder) {
        int toChild[2], fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0) {
            return false;
        }
        pid = fork();
        if (pid == 0) {
            dup2(toChild[0], 0);
            dup2(fromChild[1], 1);
            close(toChild[1]);
            close(fromChild[0]);
            execl(program, program, folder, static_cast<char*>(nullptr));
            std::perror(program);
            _exit(127);
        }
        close(toChild[0]);
        close(fromChild[1]);
        commands = fdopen(toChild[1], "w");
        answers = fdopen(fromChild[0], "r");
        char line[128] = "";
        if (pid < 0 || !std::fgets(line, sizeof line, answers) ||
            std::sscanf(line, "ready %31s", driver) != 1) {
            std::fprintf(stderr, "korvane_loop_bench: the native loop did not start\n");
            return false;
        }
        return true;
    }

    Round Run(long passes) {
        Round round{0, 0, passes, 0};
        std::fprintf(commands, "%ld\n", passes);
        std::fflush(commands);
        if (std::fscanf(answers, "%lf %lf %lu", &round.wall, &round.cpu, &round.allocations) != 3) {
            std::fprintf(stderr, "korvane_loop_bench: the native loop stopped answering\n");
            std::exit(1);
        }
        return round;
    }

    ~NativeLoop() {
        if (commands) {
            std::fclose(commands); // end of input ends it
        }
        if (answers) {
            std::fclose(answers);
        }
        if (pid > 0) {
            waitpid(pid, nullptr, 0);
        }
    }

    char driver[32] = "?";

  private:
    pid_t pid = -1;
    FILE* commands = nullptr;
    FILE* answers = nullptr;
};

// One pass of a hand-written loop: what a user would write without the engine.
void BarePass(SDL_Surface* picture, SDL_Surface* screen) {
    SDL_Event event;
    SDL_PollEvent(&event);
    SDL_BlitSurface(picture, nullptr, screen, nullptr);
    SDL_Flip(screen);
}

void ProgramPass(CGameEngine& game) {
    game.HandleEvents();
    game.Update();
    game.Draw();
}

} // namespace

// Kept out of line and by name, so that callgrind can count from its start
// (--toggle-collect=ProfiledPasses) and perf can attribute to it.
extern "C" __attribute__((noinline)) void ProfiledPasses(CGameEngine* game, long passes) {
    for (long done = 0; done < passes; ++done) {
        ProgramPass(*game);
    }
}

int main(int argc, char* argv[]) {
    long rounds = 7, passes = 2000, switches = 0, profile = 0;
    const char* folder = nullptr;
    const char* nativeProgram = nullptr;
    std::string json; // made absolute: the benchmark works in PICTURE_FOLDER
    for (int i = 1; i < argc; ++i) {
        const bool valued = i + 1 < argc;
        if (std::strcmp(argv[i], "--rounds") == 0 && valued) {
            rounds = std::atol(argv[++i]);
        } else if (std::strcmp(argv[i], "--passes") == 0 && valued) {
            passes = std::atol(argv[++i]);
        } else if (std::strcmp(argv[i], "--switches") == 0 && valued) {
            switches = std::atol(argv[++i]);
        } else if (std::strcmp(argv[i], "--profile") == 0 && valued) {
            profile = std::atol(argv[++i]);
        } else if (std::strcmp(argv[i], "--json") == 0 && valued) {
            char here[PATH_MAX];
            json = argv[++i];
            if (json[0] != '/' && getcwd(here, sizeof here)) {
                json = std::string(here) + "/" + json;
            }
        } else if (std::strcmp(argv[i], "--native") == 0 && valued) {
            nativeProgram = realpath(argv[++i], nullptr); // before the chdir below
            if (!nativeProgram) {
                std::perror(argv[i]);
                return 2;
            }
        } else {
            folder = argv[i];
        }
    }
    if (!folder || rounds < 1 || passes < 1 || switches < 0 || profile < 0 || chdir(folder) != 0) {
        std::fprintf(stderr, "usage: korvane_loop_bench [--rounds N] [--passes N] [--native PROGRAM] "
                             "[--switches N] [--profile N] [--json FILE] PICTURE_FOLDER\n");
        return 2;
    }
    // The native loop opens its window first, so that the program's is the one on top.
    NativeLoop native;
    if (nativeProgram && profile == 0 && !native.Start(nativeProgram, ".")) {
        return 1;
    }

    CGameEngine game;
    game.Init(korvaneCaption, 480, 272, 16, false);
    if (!game.screen) {
        std::fprintf(stderr, "korvane_loop_bench: cannot open a window: %s\n", SDL_GetError());
        game.Cleanup();
        return 1;
    }
    SDL_Surface* screen = game.screen;
    char driver[32] = "?";
    SDL_VideoDriverName(driver, sizeof driver);
    for (SDL_Event event; SDL_PollEvent(&event);) {
        // what opening the window queued
    }
    game.ChangeState(&introState);

    if (profile > 0) {
        ProgramPass(game); // the first pass makes what later passes reuse
        ProfiledPasses(&game, profile);
        game.Cleanup();
        return 0;
    }

    SDL_Surface* picture = SDL_LoadBMP("intro.bmp");
    if (!picture) {
        std::fprintf(stderr, "korvane_loop_bench: cannot read intro.bmp: %s\n", SDL_GetError());
        return 1;
    }
    std::vector<Loop> loops;
    loops.push_back({"program (engine and screens)",
                     "program",
                     [&](long n) { return Measure(n, [&] { ProgramPass(game); }); },
                     {}});
    loops.push_back({"bare SDL 1.2 loop",
                     "bare",
                     [&](long n) { return Measure(n, [&] { BarePass(picture, screen); }); },
                     {}});
    if (nativeProgram) {
        loops.push_back({"native SDL2 loop", "native", [&](long n) { return native.Run(n); }, {}});
    }
    for (long round = 0; round <= rounds; ++round) {
        for (size_t i = 0; i < loops.size(); ++i) {
            Loop& loop = loops[(size_t(round) + i) % loops.size()];
            const Round measured = loop.run(passes);
            if (round > 0) { // round 0 only warms up
                loop.rounds.push_back(measured);
            }
        }
    }

    // A screen switch: the old screen frees its picture, the new one loads its own.
    std::vector<double> switchMicroseconds;
    for (long i = 0; i < switches; ++i) {
        CGameState* next = i % 2 == 0 ? static_cast<CGameState*>(&menuState) : &introState;
        const double cpu = Seconds(CLOCK_PROCESS_CPUTIME_ID);
        game.ChangeState(next);
        switchMicroseconds.push_back((Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu) * 1e6);
        ProgramPass(game);
    }

    // Before SDL lets go of what it holds.
    const long peakKib = StatusField("self", "VmHWM:"), threads = StatusField("self", "Threads:");
    const size_t glLibraries = GlLibraries("self").size();
    SDL_FreeSurface(picture);
    game.Cleanup();

    const char* renderer = SDL_getenv("SDL_RENDER_DRIVER");
    std::string figures = "{\"video_driver\": " + JsonString(driver) +
                          ", \"renderer\": " + JsonString(renderer && *renderer ? renderer : "default") +
                          ", \"rounds\": " + std::to_string(rounds) +
                          ", \"passes\": " + std::to_string(passes) +
                          ", \"peak_rss_mb\": " + JsonNumber(double(peakKib) / 1024.0) +
                          ", \"threads\": " + std::to_string(threads) +
                          ", \"gl_libraries\": " + std::to_string(glLibraries) + ", \"loops\": {";
    std::printf("video driver %s, renderer %s, native loop on %s; %ld rounds of %ld passes: "
                "median [interquartile range]\n",
                driver, renderer && *renderer ? renderer : "(SDL's default)",
                nativeProgram ? native.driver : "-", rounds, passes);
    std::printf("%-30s %-26s %-26s %-20s %s\n", "loop", "passes/s", "CPU us/pass", "wall/CPU", "allocs/pass");
    for (const Loop& loop : loops) {
        double allocations = 0;
        for (const Round& r : loop.rounds) {
            allocations += double(r.allocations) / double(r.passes);
        }
        figures += std::string(&loop == &loops[0] ? "" : ", ") + JsonString(loop.key) +
                   ": {\"passes_per_second\": " + JsonSpread(Each(loop, PassesPerSecond)) +
                   ", \"cpu_us_per_pass\": " + JsonSpread(Each(loop, CpuMicroseconds)) +
                   ", \"wall_over_cpu\": " + JsonSpread(Each(loop, WallOverCpu)) +
                   ", \"allocations_per_pass\": " + JsonNumber(allocations / double(loop.rounds.size())) +
                   "}";
        std::printf(
            "%-30s %-26s %-26s %-20s %.2f\n", loop.name, Spread(Each(loop, PassesPerSecond), "%.0f").c_str(),
            Spread(Each(loop, CpuMicroseconds), "%.1f").c_str(),
            Spread(Each(loop, WallOverCpu), "%.2f").c_str(), allocations / double(loop.rounds.size()));
    }

    // The wall-clock ratio is what a user sees, but on a busy machine it says
    // more about the neighbours than about the loops. CPU time per pass stays
    // put, so a wall ratio far from the CPU ratio, or rounds whose wall/CPU
    // swings, mark the wall figures as untrustworthy.
    bool busy = false;
    figures += "}, \"program_over\": {";
    for (size_t i = 1; i < loops.size(); ++i) {
        const std::vector<double> wall = Ratios(loops[0], loops[i], false),
                                  cpu = Ratios(loops[0], loops[i], true);
        figures += std::string(i == 1 ? "" : ", ") + JsonString(loops[i].key) +
                   ": {\"wall\": " + JsonSpread(wall) + ", \"cpu\": " + JsonSpread(cpu) + "}";
        std::printf("program / %s: wall %s, CPU %s\n", i == 1 ? "bare loop" : "native loop",
                    Spread(wall, "%.3f").c_str(), Spread(cpu, "%.3f").c_str());
        busy = busy || std::fabs(Quantile(wall, 0.5) - Quantile(cpu, 0.5)) > 0.05;
    }
    for (const Loop& loop : loops) {
        const std::vector<double> waits = Each(loop, WallOverCpu);
        busy = busy || (Quantile(waits, 0.75) - Quantile(waits, 0.25)) > 0.10 * Quantile(waits, 0.5);
    }
    if (busy) {
        std::printf("note: machine too busy: wall-clock ratios disagree with CPU time or swing between "
                    "rounds; trust the CPU figures\n");
    }
    figures += std::string("}, \"busy\": ") + (busy ? "true" : "false");
    if (!switchMicroseconds.empty()) {
        std::printf("screen switch (free the old picture, load the new): CPU us %s over %ld switches\n",
                    Spread(switchMicroseconds, "%.1f").c_str(), switches);
        figures += ", \"switches\": " + std::to_string(switches) +
                   ", \"switch_cpu_us\": " + JsonSpread(switchMicroseconds);
    }
    return !json.empty() && !WriteJson(json.c_str(), figures + "}") ? 1 : 0;
}
