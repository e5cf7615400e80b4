// SPDX-License-Identifier: Zlib
// Writes the shared test pictures to a folder, one NAME.bmp each, for the
// scripts that need them as files: "hostile" for the files the program must
// refuse, "good" for the fuzz target's seeds (with the picture table's).
#include "picture_catalog.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[1], "hostile") != 0 && std::strcmp(argv[1], "good") != 0)) {
        std::fprintf(stderr, "usage: %s hostile|good FOLDER\n", argv[0]);
        return 2;
    }
    const bool hostile = std::strcmp(argv[1], "hostile") == 0;
    std::vector<std::pair<std::string, std::string>> files;
    for (const NamedPicture& picture : hostile ? HostilePictures() : GoodPictures()) {
        files.emplace_back(picture.name, picture.bytes());
    }
    if (!hostile) {
        for (const ComparedPicture& picture : ComparedPictures()) {
            files.emplace_back(picture.name, picture.bytes);
        }
    }
    for (const auto& [name, bytes] : files) {
        const std::string file = std::string(argv[2]) + "/" + name + ".bmp";
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        if (!(out << bytes) || !out.flush()) {
            std::perror(file.c_str());
            return 1;
        }
    }
    return 0;
}
