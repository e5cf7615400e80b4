// SPDX-License-Identifier: Zlib
// Preloaded (LD_PRELOAD) into the program as users start it, through its
// launcher: counts the passes of its loop at SDL_Flip, which it then hands on
// to SDL, so that a benchmark can read the CPU time a pass costs without
// changing the program or how it is started. See pass_counter.h.

#include "pass_counter.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>

namespace {

using Flip = int (*)(void*);

PassCount* Shared() {
    static PassCount* shared = [] {
        const char* path = std::getenv("KORVANE_PASS_COUNTER");
        const int file = path ? open(path, O_RDWR) : -1;
        if (file < 0) {
            return static_cast<PassCount*>(nullptr);
        }
        void* mapped = mmap(nullptr, sizeof(PassCount), PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
        close(file);
        return mapped == MAP_FAILED ? nullptr : static_cast<PassCount*>(mapped);
    }();
    return shared;
}

} // namespace

extern "C" int SDL_Flip(void* screen) {
    static const Flip flip = reinterpret_cast<Flip>(dlsym(RTLD_NEXT, "SDL_Flip"));
    const int result = flip(screen);
    if (PassCount* count = Shared()) {
        timespec cpu;
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
        count->cpuNanoseconds.store(std::uint64_t(cpu.tv_sec) * 1000000000u + std::uint64_t(cpu.tv_nsec));
        count->passes.fetch_add(1);
    }
    return result;
}
