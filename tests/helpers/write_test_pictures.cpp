// SPDX-License-Identifier: Zlib
// Writes the shared test pictures to a folder, one NAME.bmp each, for the
// scripts that need them as files: "hostile" for the files the program must
// refuse, "good" for the fuzz target's seeds.
#include "picture_catalog.h"

#include <cstdio>
#include <cstring>
#include <fstream>

int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[1], "hostile") != 0 && std::strcmp(argv[1], "good") != 0)) {
        std::fprintf(stderr, "usage: %s hostile|good FOLDER\n", argv[0]);
        return 2;
    }
    const bool hostile = std::strcmp(argv[1], "hostile") == 0;
    for (const NamedPicture& picture : hostile ? HostilePictures() : GoodPictures()) {
        const std::string file = std::string(argv[2]) + "/" + picture.name + ".bmp";
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        if (!(out << picture.bytes()) || !out.flush()) {
            std::perror(file.c_str());
            return 1;
        }
    }
    return 0;
}
