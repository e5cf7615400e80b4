// SPDX-License-Identifier: Zlib
// Prints the OpenGL libraries that process PID has mapped, one a line, for
// the scripts that check how the program draws.
#include "gl_libraries.h"

#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PID\n", argv[0]);
        return 2;
    }
    for (const std::string& name : GlLibraries(argv[1])) {
        std::printf("%s\n", name.c_str());
    }
    return 0;
}
