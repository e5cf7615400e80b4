// SPDX-License-Identifier: Zlib
#include "bmp_bytes.h"
#include "picture_catalog.h"
#include "screens_fixture.h"
#include "sdl_spy.h"

#include "checkedpicturefile.h"
#include "screenpicture.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

namespace {

void WriteFile(const char* file, const std::string& bytes) {
    std::FILE* out = __real_fopen(file, "wb");
    ASSERT_NE(out, nullptr) << file;
    EXPECT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), out), bytes.size());
    std::fclose(out);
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

// Made when its test runs, not while the test program loads: some of these
// files take a while to build, and listing the tests should take none.
struct BadPicture {
    std::string name;
    std::function<void(const char* file)> make;
    bool loads; // whether it is read as a picture
};

void PrintTo(const BadPicture& picture, std::ostream* out) { *out << picture.name; }

auto Writes(std::string (*bytes)()) {
    return [bytes](const char* file) { WriteFile(file, bytes()); };
}

// A good picture followed by `size` bytes in all (sparse, so cheap).
auto PaddedTo(std::uintmax_t size) {
    return [size](const char* file) {
        WriteFile(file, Bmp().Bytes());
        std::error_code error;
        std::filesystem::resize_file(file, size, error);
        ASSERT_FALSE(error) << error.message();
    };
}

std::vector<BadPicture> BadPictureCases() {
    std::vector<BadPicture> cases = {
        {"Missing", [](const char* file) { std::remove(file); }, false},
        {"Directory", [](const char* file) { std::remove(file), std::filesystem::create_directory(file); },
         false},
        {"PaddedTo2GiB", PaddedTo(std::uintmax_t(1) << 31), true},
        {"PaddedPast4GiB", PaddedTo((std::uintmax_t(1) << 32) + 300000), true},
        {"Palette8Bit", Writes([] { return Bmp().Depth(8).Greys(256).Bytes(); }), true},
        {"RunLengthEncoded", Writes([] { return Bmp().Size(300, 8).Depth(8, 1).Greys(256).Bytes(); }), true},
        {"Alpha32Bit", Writes([] {
             return Bmp().Info(108).Depth(32, 3).Masks({0xFF0000, 0xFF00, 0xFF, 0xFF000000}).Bytes();
         }),
         true},
        {"TopDown", Writes([] { return Bmp().Size(8, -8).Bytes(); }), true},
        {"OnePixel", Writes([] { return Bmp().Size(1, 1).Bytes(); }), true},
        {"FarLargerThanTheWindow", Writes([] { return Bmp().Size(4000, 3000).Bytes(); }), true},
    };
    for (const NamedPicture& hostile : HostilePictures()) {
        cases.push_back({hostile.name, Writes(hostile.bytes), false});
    }
    return cases;
}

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
        EXPECT_EQ(spy::pictures.loaderCalls, 3) << "refused before SDL's loader could allocate for it";
    }
}

// Another process may rewrite the file between the header check and SDL's
// read. SDL must size the picture from the header that was checked.
TEST(PictureFile, RewrittenAfterItsCheckLoadsAsChecked) {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    const std::string file = testing::TempDir() + "korvane-rewritten.bmp";
    // Larger than a stdio buffer, so that SDL's reads reach the file.
    const std::string good = Bmp().Size(200, 200).Bytes();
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

// SDL's loader reads rows whole, but a stream must serve the same bytes in
// any pieces, also where it rewrites pixels two or four bytes at a time.
TEST(PictureFile, ServesTheSameBytesInAnyPieces) {
    const std::string file = testing::TempDir() + "korvane-pieces.bmp";
    std::string pixels;
    for (int i = 0; i < 5 * 3 * 2 + 6; ++i) {
        pixels += char(i * 37 + 11);
    }
    const Bmp pictures[] = {
        Bmp().Size(5, 3).Depth(16).Pixels(pixels),
        Bmp().Info(108).Size(3, 3).Depth(32, 3).Masks({0xFF0000, 0xFF00, 0xFF, 0xFF000000}).Pixels(pixels),
        Bmp().Size(5, 3).Depth(8, 1).Greys(256),
    };
    for (const Bmp& picture : pictures) {
        WriteFile(file.c_str(), picture.Bytes());
        std::string whole;
        for (const int piece : {1 << 20, 1, 3}) {
            SDL_RWops* stream = OpenCheckedPicture(file.c_str());
            ASSERT_NE(stream, nullptr) << SDL_GetError();
            std::string read;
            char buffer[1 << 12];
            for (int got; (got = SDL_RWread(stream, buffer, 1, std::min<int>(piece, sizeof buffer))) > 0;) {
                read.append(buffer, size_t(got));
            }
            SDL_RWclose(stream);
            if (whole.empty()) {
                whole = read;
                EXPECT_GT(whole.size(), 54u);
            }
            EXPECT_EQ(read, whole) << "in pieces of " << piece;
        }
    }
    std::remove(file.c_str());
}

INSTANTIATE_TEST_SUITE_P(Screens, BadPictures, testing::ValuesIn(BadPictureCases()),
                         [](const testing::TestParamInfo<BadPicture>& info) { return info.param.name; });

} // namespace
