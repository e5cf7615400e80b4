// SPDX-License-Identifier: Zlib
#ifndef KORVANE_TESTS_GL_LIBRARIES_H
#define KORVANE_TESTS_GL_LIBRARIES_H

// Which OpenGL libraries a process has mapped: how the end-to-end test and the
// benchmarks tell SDL's software path from its OpenGL one.

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

// The OpenGL libraries (and the LLVM that Mesa draws with on a CPU) in the
// memory of process `pid` ("self" for this one), one name each.
inline std::vector<std::string> GlLibraries(const std::string& pid) {
    static const char* const names[] = {"/libGL.",     "/libGLX",  "/libGLdispatch", "/libEGL", "/libGLESv2",
                                        "/libgallium", "/libLLVM", "/libglapi",      "_dri.so"};
    std::ifstream maps("/proc/" + pid + "/maps");
    std::vector<std::string> found;
    for (std::string line; std::getline(maps, line);) {
        const std::string path = line.substr(std::min(line.size(), line.find('/')));
        const std::string name = path.substr(path.rfind('/') + 1);
        for (const char* gl : names) {
            if (path.find(gl) != std::string::npos &&
                std::find(found.begin(), found.end(), name) == found.end()) {
                found.push_back(name);
            }
        }
    }
    return found;
}

#endif
