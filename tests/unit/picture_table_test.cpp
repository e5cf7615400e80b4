// SPDX-License-Identifier: Zlib
// One picture, one result: every way of storing a picture that the table of
// the picture catalog holds, and pictures ImageMagick wrote, are read through
// the screens' picture path and drawn on a black 480x272 16-bit window. What
// the window shows must be the expected image at RGB565, with black beside
// it, on whichever SDL 1.2 runs this test.
#include "picture_catalog.h"
#include "sdl_helpers.h"

#include "screenpicture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

class PictureTable : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        screen = SDL_SetVideoMode(480, 272, 16, 0);
        ASSERT_NE(screen, nullptr) << SDL_GetError();
        file = testing::TempDir() + "korvane-table.bmp";
    }
    void TearDown() override {
        std::remove(file.c_str());
        SDL_Quit();
    }

    // Draws the picture the way a screen does, over a window that holds
    // another picture (grey), and compares every pixel it covers and the
    // pixels beside and below it. Returns the first difference, or "".
    std::string Shows(SDL_Surface* picture, const ExpectedImage& expected) {
        SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0x80, 0x80, 0x80));
        DrawPicture(picture, screen);
        std::ostringstream difference;
        const auto at = [&](int x, int y) { return PixelAt(screen, x, y); };
        for (int y = 0; y < expected.height && difference.str().empty(); ++y) {
            for (int x = 0; x < expected.width; ++x) {
                const std::uint32_t rgb = expected.pixels[size_t(y * expected.width + x)];
                const Uint16 want =
                    Uint16(SDL_MapRGB(screen->format, rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF));
                if (at(x, y) != want) {
                    difference << "pixel (" << x << ", " << y << ") is " << std::hex << at(x, y) << ", not "
                               << want << " (#" << rgb << ")";
                    break;
                }
            }
        }
        if (difference.str().empty() &&
            (at(expected.width, 0) != 0 || at(0, expected.height) != 0 || at(479, 271) != 0)) {
            difference << "the window beside the picture is not black";
        }
        return difference.str();
    }

    std::string Loaded(const std::string& bytes, const ExpectedImage& expected) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        SDL_Surface* picture = LoadPicture(file.c_str());
        if (!picture) {
            return std::string("not loaded: ") + SDL_GetError();
        }
        const std::string difference = Shows(picture, expected);
        FreePicture(picture);
        return difference;
    }

    SDL_Surface* screen = nullptr;
    std::string file;
};

TEST_F(PictureTable, EveryHeaderDepthAndCompressionShowsItsImage) {
    const std::vector<ComparedPicture> pictures = ComparedPictures();
    EXPECT_GE(pictures.size(), 70u);
    for (const ComparedPicture& picture : pictures) {
        EXPECT_EQ(Loaded(picture.bytes, picture.expected), "") << picture.name;
    }
}

// Linux's SDL (1.2.50 and later) reads every one of these files right by
// itself; the plain form handed to it must not change what it shows.
TEST_F(PictureTable, LinuxSdlShowsTheFilesAsThePictureLayerDoes) {
    const SDL_version* linked = SDL_Linked_Version();
    if (SDL_VERSIONNUM(linked->major, linked->minor, linked->patch) < SDL_VERSIONNUM(1, 2, 50)) {
        GTEST_SKIP() << "classic SDL reads some of them wrongly, which the picture layer mends";
    }
    for (const ComparedPicture& picture : ComparedPictures()) {
        if (picture.linuxReadsItOtherwise) {
            continue;
        }
        std::ofstream(file, std::ios::binary | std::ios::trunc) << picture.bytes;
        SDL_Surface* raw = SDL_LoadBMP(file.c_str());
        ASSERT_NE(raw, nullptr) << picture.name << ": " << SDL_GetError();
        EXPECT_EQ(Shows(raw, picture.expected), "") << picture.name;
        SDL_FreeSurface(raw);
    }
}

// Pictures made with ImageMagick at test time (make-magick-pictures.sh), each
// NAME.bmp beside NAME.ppm, ImageMagick's own reading of it.
ExpectedImage ReadPpm(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int most = 0;
    ExpectedImage image;
    in >> magic >> image.width >> image.height >> most;
    in.get();
    for (int i = 0; in && i < image.width * image.height; ++i) {
        unsigned char rgb[3];
        in.read(reinterpret_cast<char*>(rgb), 3);
        image.pixels.push_back(std::uint32_t(rgb[0]) << 16 | rgb[1] << 8 | rgb[2]);
    }
    if (magic != "P6" || most != 255 || !in) {
        image.width = 0;
    }
    return image;
}

TEST_F(PictureTable, PicturesImageMagickMadeShowAsImageMagickReadsThem) {
    const char* folder = std::getenv("KORVANE_MAGICK_PICTURES");
    if (!folder) {
        GTEST_SKIP() << "KORVANE_MAGICK_PICTURES names no folder of pictures";
    }
    int compared = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".bmp") {
            continue;
        }
        std::filesystem::path expected = entry.path();
        const ExpectedImage image = ReadPpm(expected.replace_extension(".ppm"));
        ASSERT_GT(image.width, 0) << expected;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        EXPECT_EQ(Loaded(bytes, image), "") << entry.path().filename();
        ++compared;
    }
    EXPECT_GE(compared, 6) << "in " << folder;
}

} // namespace
