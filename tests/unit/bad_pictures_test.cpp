// SPDX-License-Identifier: Zlib
#include "bmp_bytes.h"
#include "screens_fixture.h"
#include "sdl_spy.h"

#include "screenparts.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>

namespace {

void WriteFile(const char* file, const std::string& bytes) {
    std::FILE* out = __real_fopen(file, "wb");
    ASSERT_NE(out, nullptr) << file;
    EXPECT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), out), bytes.size());
    std::fclose(out);
}

std::string RandomBytes(size_t count) {
    std::mt19937 random(7);
    std::string bytes;
    for (size_t i = 0; i < count; ++i) {
        bytes += char(random());
    }
    return bytes;
}

// A small good picture, changed in one way.
std::string Bmp(void (*change)(BmpLayout&)) {
    BmpLayout layout;
    change(layout);
    return BmpBytes(layout);
}

// A good picture with its header's bytes from `at` on replaced.
std::string Patched(std::string bytes, size_t at, std::initializer_list<uint32_t> words) {
    for (const uint32_t word : words) {
        for (int i = 0; i < 4; ++i) {
            bytes[at++] = char(word >> (8 * i));
        }
    }
    return bytes;
}

// Classic SDL 1.2 does not read run-length encoded pictures; the layer over
// SDL2 (1.2.50 and later) does.
bool SdlReadsRunLengthEncoding() {
    const SDL_version* linked = SDL_Linked_Version();
    return SDL_VERSIONNUM(linked->major, linked->minor, linked->patch) >= SDL_VERSIONNUM(1, 2, 50);
}

struct BadPicture {
    const char* name;
    std::function<void(const char* file)> make;
    bool loads;              // whether it is read as a picture
    bool sdlRefuses = false; // when not, whether SDL's loader refuses it, past the header check
};

void PrintTo(const BadPicture& picture, std::ostream* out) { *out << picture.name; }

auto Writes(std::string bytes) {
    return [bytes](const char* file) { WriteFile(file, bytes); };
}

// A good picture followed by `size` bytes in all (sparse, so cheap).
auto PaddedTo(std::uintmax_t size) {
    return [size](const char* file) {
        WriteFile(file, BmpBytes({}));
        std::error_code error;
        std::filesystem::resize_file(file, size, error);
        ASSERT_FALSE(error) << error.message();
    };
}

const BadPicture badPictures[] = {
    {"Missing", [](const char* file) { std::remove(file); }, false},
    {"Directory", [](const char* file) { std::remove(file), std::filesystem::create_directory(file); },
     false},
    {"Empty", Writes(""), false},
    {"RandomBytesAfterMagic", Writes("BM" + RandomBytes(4000)), false},
    {"WrongMagic", Writes("XY" + BmpBytes({}).substr(2)), false},
    {"HeaderCutShort", Writes(Bmp([](BmpLayout& bmp) { bmp.length = 30; })), false},
    {"PixelsCutShort", Writes(Bmp([](BmpLayout& bmp) { bmp.length = 100; })), false},
    {"AbsurdSize", Writes(Bmp([](BmpLayout& bmp) { bmp.width = bmp.height = 200000, bmp.length = 4096; })),
     false},
    {"AbsurdSizeRunLengthEncoded", Writes(Bmp([](BmpLayout& bmp) {
         bmp.width = bmp.height = 100000, bmp.bitsPerPixel = 8, bmp.rle8 = true, bmp.length = 4096;
     })),
     false},
    {"NegativeWidth", Writes(Bmp([](BmpLayout& bmp) { bmp.width = -8; })), false},
    {"PixelOffsetPastTheEnd", Writes(Bmp([](BmpLayout& bmp) { bmp.pixelOffset = 1 << 30; })), false},
    // Shorter than its header: SDL's loader would take zeros for the rest.
    {"HeaderCutShortClaiming16000Square",
     Writes(Patched(BmpBytes({}), 18, {16000, 16000, 0x200001}).substr(0, 33)), false},
    {"RunLengthEncodedOfEightBytes",
     Writes(Bmp([](BmpLayout& bmp) {
                bmp.width = bmp.height = 16384, bmp.bitsPerPixel = 8, bmp.rle8 = true;
            }).substr(0, 14 + 40 + 1024) +
            std::string(8, '\0')),
     false},
    {"Jpeg", Writes(Patched(BmpBytes({}), 18, {16384, 16384, 0x200001, 4}).substr(0, 70)), false},
    {"PaddedTo2GiB", PaddedTo(std::uintmax_t(1) << 31), true},
    {"PaddedPast4GiB", PaddedTo((std::uintmax_t(1) << 32) + 300000), true},
    {"Palette8Bit", Writes(Bmp([](BmpLayout& bmp) { bmp.bitsPerPixel = 8; })), true},
    {"RunLengthEncoded",
     Writes(Bmp([](BmpLayout& bmp) { bmp.width = 300, bmp.bitsPerPixel = 8, bmp.rle8 = true; })),
     SdlReadsRunLengthEncoding(), !SdlReadsRunLengthEncoding()},
    {"Alpha32Bit", Writes(Bmp([](BmpLayout& bmp) { bmp.bitsPerPixel = 32; })), true},
    {"TopDown", Writes(Bmp([](BmpLayout& bmp) { bmp.height = -8; })), true},
    {"OnePixel", Writes(Bmp([](BmpLayout& bmp) { bmp.width = bmp.height = 1; })), true},
    {"FarLargerThanTheWindow", Writes(Bmp([](BmpLayout& bmp) { bmp.width = 4000, bmp.height = 3000; })),
     true},
};

class BadPictures : public ScreensTest, public testing::WithParamInterface<BadPicture> {};

// Each bad file stands in for the menu's picture through two visits: the run
// goes on, the keys still work, and every failed read names the file.
TEST_P(BadPictures, AreSurvived) {
    GetParam().make("menu.bmp");
    testing::internal::CaptureStderr();
    Queue("SPACE ESCAPE SPACE ESCAPE ESCAPE");
    int passes = 0;
    std::string shown;
    while (game.Running() && passes < 10) {
        Pass();
        shown += Shown();
        ++passes;
    }
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(game.Running());
    EXPECT_EQ(passes, 5);
    EXPECT_EQ(shown[1], 'I') << shown; // back on the intro after each visit
    EXPECT_EQ(shown[3], 'I') << shown;
    const std::string failed = "korvane: cannot load \"menu.bmp\": ";
    const size_t first = messages.find(failed);
    if (GetParam().loads) {
        EXPECT_EQ(first, std::string::npos) << messages;
        EXPECT_EQ(spy::pictures.loads, 5) << "every visit read its picture";
    } else {
        ASSERT_NE(first, std::string::npos) << messages;
        EXPECT_NE(messages.find(failed, first + 1), std::string::npos) << "each visit reports: " << messages;
        EXPECT_EQ(shown.substr(0, 3), "KIK") << "a screen without its picture shows black";
        EXPECT_EQ(spy::pictures.loads, 3);
        EXPECT_EQ(spy::pictures.loaderCalls, GetParam().sdlRefuses ? 5 : 3)
            << "refused before SDL's loader could allocate for it";
    }
}

// Another process may rewrite the file between the header check and SDL's
// read. SDL must size the picture from the header that was checked.
TEST(PictureFile, RewrittenAfterItsCheckLoadsAsChecked) {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    const std::string file = testing::TempDir() + "korvane-rewritten.bmp";
    // Larger than a stdio buffer, so that SDL's reads reach the file.
    BmpLayout layout;
    layout.width = layout.height = 200;
    const std::string good = BmpBytes(layout);
    WriteFile(file.c_str(), good);
    spy::beforeLoad = [&] { WriteFile(file.c_str(), Patched(good, 18, {16000, 16000})); };
    SDL_Surface* picture = LoadPicture(file.c_str());
    spy::beforeLoad = nullptr;
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 200);
    EXPECT_EQ(picture->h, 200);
    FreePicture(picture);
    std::remove(file.c_str());
    SDL_Quit();
}

INSTANTIATE_TEST_SUITE_P(Screens, BadPictures, testing::ValuesIn(badPictures),
                         [](const testing::TestParamInfo<BadPicture>& info) { return info.param.name; });

} // namespace
