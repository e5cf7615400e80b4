// SPDX-License-Identifier: Zlib
// What a user of the program feels, measured from outside as an X client
// would see it: the time from starting the program to its first picture in
// the window, the time from a key press (sent through XTest, as a keyboard
// would) to the new picture in the window's pixels, and the program's
// resident memory and threads, and whether it mapped an OpenGL library. Run
// it on an X server of its own (Xvfb). PROGRAM may be a launcher that execs
// the program, as users start it.
//
// With --pass-counter LIB (korvane_pass_counter, preloaded into the program),
// also the CPU time a pass of the program's loop costs while it shows the
// intro, over rounds of half a second. --json FILE also writes the figures there.
//
// usage: korvane_feel_bench [--starts N] [--presses N] [--pass-counter LIB] [--json FILE]
//                           PROGRAM PICTURE_FOLDER

#include "caption.h"
#include "gl_libraries.h"
#include "measure.h"
#include "pass_counter.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <limits.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

const int width = 480, height = 272;

double Now() { return Seconds(CLOCK_MONOTONIC); }

std::vector<double> Scaled(std::vector<double> values, double factor) {
    for (double& value : values) {
        value *= factor;
    }
    return values;
}

// X errors (a window that went away between listing and reading it) are
// expected while the program starts and ends.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

Window FindWindow(Display* display, Window under) {
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (!XQueryTree(display, under, &root, &parent, &children, &count)) {
        return 0;
    }
    for (unsigned i = 0; i < count && !found; ++i) {
        char* name = nullptr;
        XWindowAttributes attributes;
        if (XFetchName(display, children[i], &name) && name && std::strcmp(name, korvaneCaption) == 0 &&
            XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable) {
            found = children[i];
        }
        XFree(name);
        if (!found) {
            found = FindWindow(display, children[i]);
        }
    }
    XFree(children);
    return found;
}

// The window's pixels in a band of rows, as one checksum; 0 if unreadable.
unsigned long Checksum(Display* display, Window window, int top, int rows) {
    XImage* image = XGetImage(display, window, 0, top, width, rows, AllPlanes, ZPixmap);
    if (!image) {
        return 0;
    }
    unsigned long sum = 1469598103934665603ul;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < width; ++x) {
            // RGB565 precision: implementations widen the low bits differently.
            sum = (sum ^ (XGetPixel(image, x, y) & 0xf8fcf8)) * 1099511628211ul;
        }
    }
    XDestroyImage(image);
    return sum;
}

// The shared pass count of one program run, in a file of its own.
class PassCounter {
  public:
    PassCounter() {
        char name[] = "/tmp/korvane-passes.XXXXXX";
        const int file = mkstemp(name);
        if (file < 0 || ftruncate(file, sizeof(PassCount)) != 0) {
            std::perror("korvane_feel_bench: pass counter");
            std::exit(1);
        }
        path = name;
        void* mapped = mmap(nullptr, sizeof(PassCount), PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
        close(file);
        if (mapped == MAP_FAILED) {
            std::perror("korvane_feel_bench: pass counter");
            std::exit(1);
        }
        count = static_cast<PassCount*>(mapped);
    }
    ~PassCounter() {
        munmap(count, sizeof(PassCount));
        unlink(path.c_str());
    }
    std::string path;
    PassCount* count;
};

class Program {
  public:
    // With `preload`, the program runs with it preloaded, counting into `counter`.
    Program(const char* path, const char* folder, const char* preload, const PassCounter& counter) {
        pid = fork();
        if (pid == 0) {
            if (chdir(folder) != 0) {
                _exit(127);
            }
            if (preload) {
                setenv("LD_PRELOAD", preload, 1);
                setenv("KORVANE_PASS_COUNTER", counter.path.c_str(), 1);
            }
            execl(path, path, static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~Program() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
    pid_t pid;
};

void Press(Display* display, KeySym key) {
    const KeyCode code = XKeysymToKeycode(display, key);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XFlush(display);
}

// Polls the band until its checksum is `wanted` (or, with wanted 0, differs
// from `from`); returns the seconds it took, or -1 after 5 s.
double WaitFor(Display* display, Window window, int top, int rows, unsigned long from, unsigned long wanted,
               double since) {
    while (Now() - since < 5) {
        usleep(100); // a poll costs the server too, so not back to back
        const unsigned long now = Checksum(display, window, top, rows);
        if (now != 0 && (wanted ? now == wanted : now != from)) {
            return Now() - since;
        }
    }
    return -1;
}

// Per round of half a second: the CPU time a pass cost, in microseconds.
std::vector<double> CpuPerPass(const PassCount& count, int rounds) {
    std::vector<double> microseconds;
    for (int round = 0; round < rounds; ++round) {
        const std::uint64_t passes = count.passes.load(), cpu = count.cpuNanoseconds.load();
        usleep(500000);
        const std::uint64_t morePasses = count.passes.load() - passes;
        if (morePasses > 0) {
            microseconds.push_back(double(count.cpuNanoseconds.load() - cpu) * 1e-3 / double(morePasses));
        }
    }
    return microseconds;
}

} // namespace

int main(int argc, char* argv[]) {
    long starts = 10, presses = 40;
    const char* preload = nullptr;
    const char* json = nullptr;
    std::vector<const char*> paths;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--starts") == 0 && i + 1 < argc) {
            starts = std::atol(argv[++i]);
        } else if (std::strcmp(argv[i], "--presses") == 0 && i + 1 < argc) {
            presses = std::atol(argv[++i]);
        } else if (std::strcmp(argv[i], "--pass-counter") == 0 && i + 1 < argc) {
            preload = realpath(argv[++i], nullptr);
            if (!preload) {
                std::perror(argv[i]);
                return 2;
            }
        } else if (std::strcmp(argv[i], "--json") == 0 && i + 1 < argc) {
            json = argv[++i];
        } else {
            paths.push_back(realpath(argv[i], nullptr)); // the program starts in another folder
        }
    }
    Display* display = XOpenDisplay(nullptr);
    int event, error, major, minor;
    if (paths.size() != 2 || !paths[0] || !paths[1] || starts < 1 || presses < 2 || !display ||
        !XTestQueryExtension(display, &event, &error, &major, &minor)) {
        std::fprintf(stderr, "usage: korvane_feel_bench [--starts N] [--presses N] [--pass-counter LIB] "
                             "[--json FILE] PROGRAM PICTURE_FOLDER\n"
                             "(on an X display with the XTest extension)\n");
        return 2;
    }
    XSetErrorHandler(IgnoreError);
    const Window root = DefaultRootWindow(display);

    // Start-up: from fork to the first poll that shows the intro as it stays.
    std::vector<double> startup;
    long rss = 0, threads = 0;
    std::vector<double> latency, cpuPerPass;
    std::vector<std::string> glLibraries;
    for (long run = 0; run < starts; ++run) {
        const PassCounter counter;
        const double started = Now();
        Program program(paths[0], paths[1], preload, counter);
        Window window = 0;
        std::vector<std::pair<double, unsigned long>> seen; // when, what
        while (Now() - started < 10) {
            usleep(200); // leave the server and the cores to the program
            if (!window) {
                window = FindWindow(display, root);
                continue;
            }
            seen.push_back({Now() - started, Checksum(display, window, 0, height)});
            // Settled: the same picture for the last 100 ms.
            if (seen.back().second && seen.back().first - seen.front().first > 0.1) {
                const auto settledSince = std::find_if(seen.begin(), seen.end(), [&](const auto& s) {
                    return s.first > seen.back().first - 0.1;
                });
                if (std::all_of(settledSince, seen.end(),
                                [&](const auto& s) { return s.second == seen.back().second; }))
                    break;
            }
        }
        if (!window || seen.empty()) {
            std::fprintf(stderr, "korvane_feel_bench: no window appeared\n");
            return 1;
        }
        size_t first = seen.size() - 1;
        while (first > 0 && seen[first - 1].second == seen.back().second) {
            --first;
        }
        startup.push_back(seen[first].first);
        if (run > 0) {
            continue;
        }

        // Key press to new picture, on the first run: SPACE to the menu and
        // ESCAPE back, timed on the rows that differ between the two.
        XSetInputFocus(display, window, RevertToParent, CurrentTime);
        XSync(display, False);
        std::vector<unsigned long> introRows(height), menuRows(height);
        for (int y = 0; y < height; ++y) {
            introRows[size_t(y)] = Checksum(display, window, y, 1);
        }
        const unsigned long intro = Checksum(display, window, 0, height);
        Press(display, XK_space);
        if (WaitFor(display, window, 0, height, intro, 0, Now()) < 0) {
            std::fprintf(stderr, "korvane_feel_bench: SPACE changed nothing\n");
            return 1;
        }
        usleep(100000);
        int top = 0;
        while (top < height && Checksum(display, window, top, 1) == introRows[size_t(top)]) {
            ++top;
        }
        if (top == height) {
            std::fprintf(stderr, "korvane_feel_bench: the menu looks like the intro\n");
            return 1;
        }
        const unsigned long menuBand = Checksum(display, window, top, 1);
        const unsigned long introBand = introRows[size_t(top)];
        Press(display, XK_Escape);
        if (WaitFor(display, window, top, 1, 0, introBand, Now()) < 0) {
            return 1;
        }
        for (long press = 0; press < presses; ++press) {
            usleep(20000 + unsigned(press % 7) * 1000); // not in step with the loop
            const bool toMenu = press % 2 == 0;
            const double pressed = Now();
            Press(display, toMenu ? XK_space : XK_Escape);
            const double took = WaitFor(display, window, top, 1, 0, toMenu ? menuBand : introBand, pressed);
            if (took < 0) {
                std::fprintf(stderr, "korvane_feel_bench: no new picture after a key press\n");
                return 1;
            }
            latency.push_back(took);
        }
        if (preload) {
            // On the screen the presses left (an even number: the intro), and
            // left alone: no polling of its pixels.
            cpuPerPass = CpuPerPass(*counter.count, 7);
            if (cpuPerPass.empty()) {
                std::fprintf(stderr, "korvane_feel_bench: no pass counted; is %s SDL_Flip's?\n", preload);
                return 1;
            }
        }
        const std::string pid = std::to_string(program.pid);
        rss = StatusField(pid, "VmRSS:");
        threads = StatusField(pid, "Threads:");
        glLibraries = GlLibraries(pid);
    }
    XCloseDisplay(display);

    std::printf("start-up to first picture: median %.1f ms, p95 %.1f ms over %ld starts\n",
                Quantile(startup, 0.5) * 1e3, Quantile(startup, 0.95) * 1e3, starts);
    std::printf("key press to new picture: median %.2f ms, p95 %.2f ms over %ld presses\n",
                Quantile(latency, 0.5) * 1e3, Quantile(latency, 0.95) * 1e3, presses);
    std::printf("resident memory: %.1f MB; threads: %ld\n", double(rss) / 1024.0, threads);
    std::string gl;
    for (const std::string& name : glLibraries) {
        gl += (gl.empty() ? "" : ", ") + JsonString(name);
    }
    std::printf("OpenGL libraries mapped: %zu\n", glLibraries.size());
    std::string figures = "{\"starts\": " + std::to_string(starts) +
                          ", \"presses\": " + std::to_string(presses) +
                          ", \"startup_ms\": " + JsonSpread(Scaled(startup, 1e3)) +
                          ", \"key_to_picture_ms\": " + JsonSpread(Scaled(latency, 1e3)) +
                          ", \"rss_mb\": " + JsonNumber(double(rss) / 1024.0) +
                          ", \"threads\": " + std::to_string(threads) + ", \"gl_libraries\": [" + gl + "]";
    if (!cpuPerPass.empty()) {
        std::printf("CPU per pass, on the intro: median %.1f us\n", Quantile(cpuPerPass, 0.5));
        figures += ", \"cpu_us_per_pass\": " + JsonSpread(cpuPerPass);
    }
    return json && !WriteJson(json, figures + "}") ? 1 : 0;
}
