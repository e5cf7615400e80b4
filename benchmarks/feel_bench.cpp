// SPDX-License-Identifier: Zlib
// What a user of the program feels, measured from outside as an X client
// would see it: the time from starting the program to its first picture in
// the window, the time from a key press (sent through XTest, as a keyboard
// would) to the new picture in the window's pixels, and the program's
// resident memory and threads. Run it on an X server of its own (Xvfb).
//
// usage: korvane_feel_bench [--starts N] [--presses N] PROGRAM PICTURE_FOLDER

#include "caption.h"
#include "measure.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <limits.h>
#include <signal.h>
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

long StatusField(pid_t pid, const char* field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0) {
            return std::atol(line.c_str() + std::strlen(field));
        }
    }
    return -1;
}

class Program {
  public:
    Program(const char* path, const char* folder) {
        pid = fork();
        if (pid == 0) {
            if (chdir(folder) != 0) {
                _exit(127);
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

} // namespace

int main(int argc, char* argv[]) {
    long starts = 10, presses = 40;
    std::vector<const char*> paths;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--starts") == 0 && i + 1 < argc) {
            starts = std::atol(argv[++i]);
        } else if (std::strcmp(argv[i], "--presses") == 0 && i + 1 < argc) {
            presses = std::atol(argv[++i]);
        } else {
            paths.push_back(realpath(argv[i], nullptr)); // the program starts in another folder
        }
    }
    Display* display = XOpenDisplay(nullptr);
    int event, error, major, minor;
    if (paths.size() != 2 || !paths[0] || !paths[1] || starts < 1 || presses < 2 || !display ||
        !XTestQueryExtension(display, &event, &error, &major, &minor)) {
        std::fprintf(stderr, "usage: korvane_feel_bench [--starts N] [--presses N] PROGRAM PICTURE_FOLDER\n"
                             "(on an X display with the XTest extension)\n");
        return 2;
    }
    XSetErrorHandler(IgnoreError);
    const Window root = DefaultRootWindow(display);

    // Start-up: from fork to the first poll that shows the intro as it stays.
    std::vector<double> startup;
    long rss = 0, threads = 0;
    std::vector<double> latency;
    for (long run = 0; run < starts; ++run) {
        const double started = Now();
        Program program(paths[0], paths[1]);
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
        rss = StatusField(program.pid, "VmRSS:");
        threads = StatusField(program.pid, "Threads:");
    }
    XCloseDisplay(display);

    std::printf("start-up to first picture: median %.1f ms, p95 %.1f ms over %ld starts\n",
                Quantile(startup, 0.5) * 1e3, Quantile(startup, 0.95) * 1e3, starts);
    std::printf("key press to new picture: median %.2f ms, p95 %.2f ms over %ld presses\n",
                Quantile(latency, 0.5) * 1e3, Quantile(latency, 0.95) * 1e3, presses);
    std::printf("resident memory: %.1f MB; threads: %ld\n", double(rss) / 1024.0, threads);
    return 0;
}
