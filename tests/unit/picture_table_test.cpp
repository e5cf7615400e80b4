// SPDX-License-Identifier: Zlib
// One picture, one result: every way of storing a picture that the table of
// the picture catalog holds, and pictures ImageMagick wrote, are read through
// the screens' picture path, and from memory as the browser build's
// SDL_LoadBMP reads them, and drawn on a black 480x272 16-bit window. What
// the window shows must be the expected image at RGB565, with black beside
// it, on whichever SDL 1.2 runs this test.
#include "bmp_bytes.h"
#include "picture_catalog.h"
#include "shown_picture.h"

#include "plainbmp.h"
#include "screenpicture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

class PictureTable : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        screen = SDL_SetVideoMode(480, 272, 16, 0);
        ASSERT_NE(screen, nullptr) << SDL_GetError();
        // One file a test: CTest may run them at once.
        file = testing::TempDir() + "korvane-" +
               testing::UnitTest::GetInstance()->current_test_info()->name() + ".bmp";
    }
    void TearDown() override {
        std::remove(file.c_str());
        SDL_Quit();
    }

    // Draws the picture the way a screen does, over a window that holds
    // another picture (grey), and judges what the window shows.
    std::string Shows(SDL_Surface* picture, const ExpectedImage& expected) {
        SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0x80, 0x80, 0x80));
        DrawPicture(picture, screen);
        return FirstDifference(screen, expected);
    }

    std::string Loaded(const std::string& bytes, const ExpectedImage& expected) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        SDL_Surface* picture = LoadPicture(file.c_str());
        if (!picture) {
            return std::string("not loaded: ") + SDL_GetError();
        }
        const std::string difference = Shows(picture, expected);
        FreePicture(picture);
        return difference.empty() ? LoadedFromMemory(bytes, expected) : difference;
    }

    // The same file as the browser build's SDL_LoadBMP reads it: the whole
    // file judged in memory and its plain form handed to SDL's loader.
    std::string LoadedFromMemory(const std::string& bytes, const ExpectedImage& expected) {
        std::vector<std::uint8_t> plain;
        const std::string reason =
            PlainBmpOf(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), plain);
        if (!reason.empty()) {
            return "refused from memory: " + reason;
        }
        SDL_Surface* picture = SDL_LoadBMP_RW(SDL_RWFromConstMem(plain.data(), int(plain.size())), 1);
        if (!picture) {
            return std::string("not loaded from memory: ") + SDL_GetError();
        }
        const std::string difference = Shows(picture, expected);
        SDL_FreeSurface(picture);
        return difference.empty() ? "" : "from memory: " + difference;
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

// Run-length encoded pixels that stray: runs past the end of their row,
// skips, skips past the top, rows without an end of line, odd literals and
// their padding, data that ends without its end code. Linux's SDL decodes
// them itself; the picture layer decodes them for every SDL, and must place
// every pixel where Linux's SDL does, or refuse where it refuses.
TEST_F(PictureTable, LinuxSdlDecodesStrayRunsAsThePictureLayerDoes) {
    const SDL_version* linked = SDL_Linked_Version();
    if (SDL_VERSIONNUM(linked->major, linked->minor, linked->patch) < SDL_VERSIONNUM(1, 2, 50)) {
        GTEST_SKIP() << "classic SDL decodes no runs";
    }
    struct Runs {
        const char* name;
        std::uint32_t compression;
        std::vector<int> bytes;
    };
    const Runs cases[] = {
        {"RunPastTheRowEnd", 1, {9, 1, 0, 0, 3, 2, 0, 1}},
        {"RunIntoTheRowBelow", 1, {0, 0, 12, 3, 0, 1}},
        {"SkipRightAndUp", 1, {2, 3, 0, 2, 1, 1, 2, 4, 0, 0, 0, 1}},
        {"SkipPastTheTop", 1, {1, 6, 0, 2, 0, 9, 5, 5, 0, 1}},
        {"RowsWithoutEndOfLine", 1, {5, 1, 5, 2, 5, 3, 0, 1}},
        {"OddLiteralsPadded", 1, {0, 3, 1, 2, 3, 0, 0, 0, 0, 5, 4, 5, 6, 7, 1, 0, 0, 1}},
        {"LiteralIntoTheRowBelow", 1, {0, 0, 0, 11, 1, 2, 3, 4, 5, 6, 7, 1, 2, 3, 4, 0, 0, 1}},
        {"EndsOfLinePastTheTop", 1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 1, 0, 1}},
        {"NoEndOfPicture", 1, {5, 1, 0, 0, 5, 2}},
        {"Rle4OddRunAndLiteral", 2, {5, 0x12, 0, 0, 0, 3, 0x34, 0x50, 0, 0, 7, 0x67, 0, 1}},
        {"Rle4LiteralIntoTheRowBelow", 2, {0, 0, 0, 11, 0x12, 0x34, 0x56, 0x71, 0x23, 0x40, 0, 1}},
    };
    const std::vector<std::uint32_t> colours = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF,
                                                0xFFFF00, 0x00FFFF, 0xFF00FF, 0xFFFFFF};
    for (const Runs& runs : cases) {
        std::string pixels;
        for (const int byte : runs.bytes) {
            pixels += char(byte);
        }
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            << Bmp()
                   .Size(5, 4)
                   .Depth(runs.compression == 1 ? 8 : 4, runs.compression)
                   .Palette(colours)
                   .Pixels(pixels)
                   .Bytes();
        SDL_Surface* raw = SDL_LoadBMP(file.c_str());
        SDL_Surface* layered = LoadPicture(file.c_str());
        ASSERT_EQ(raw != nullptr, layered != nullptr) << runs.name;
        if (raw) {
            ExpectedImage seen{6, 5, {}};
            SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0x80, 0x80, 0x80));
            DrawPicture(raw, screen);
            SDL_LockSurface(screen);
            for (int y = 0; y < seen.height; ++y) {
                for (int x = 0; x < seen.width; ++x) {
                    seen.pixels.push_back(Rgb565At(screen, x, y));
                }
            }
            SDL_UnlockSurface(screen);
            EXPECT_EQ(Shows(layered, seen), "") << runs.name;
        }
        SDL_FreeSurface(raw);
        FreePicture(layered);
    }
}

// Pictures made with ImageMagick at test time (make-magick-pictures.sh), each
// NAME.bmp beside NAME.ppm, ImageMagick's own reading of it.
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
        const ExpectedImage image = ReadPpm(expected.replace_extension(".ppm").string());
        ASSERT_GT(image.width, 0) << expected;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        EXPECT_EQ(Loaded(bytes, image), "") << entry.path().filename();
        ++compared;
    }
    EXPECT_GE(compared, 6) << "in " << folder;
}

} // namespace
