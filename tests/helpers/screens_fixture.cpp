// SPDX-License-Identifier: Zlib
#include "screens_fixture.h"

#include "introstate.h"
#include "portable.h"
#include "sdl_helpers.h"
#include "sdl_spy.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <vector>

// Builds a 16-bit surface with RGB565 masks, fills all of it with the colour as that format stores
// it, and saves it as a BMP.
void WritePicture(const char* file, int width, int height, Colour colour) {
    SDL_Surface* picture = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 16, 0xF800, 0x07E0, 0x001F, 0);
    ASSERT_NE(picture, nullptr) << SDL_GetError();
    SDL_FillRect(picture, nullptr, SDL_MapRGB(picture->format, colour.r, colour.g, colour.b));
    // SDL opens the file itself, so the spy's fopen records nothing; the final 1 makes SDL close
    // the file once it is written.
    ASSERT_EQ(SDL_SaveBMP_RW(picture, SDL_RWFromFile(file, "wb"), 1), 0) << SDL_GetError();
    // The real free, because this surface never came from the loader: the wrapped free would log
    // it as a fault and leave it unfreed.
    __real_SDL_FreeSurface(picture);
}

// Each whitespace-separated word becomes one event, pushed in the order given, so "SPACE release
// SPACE" queues a key-down and then a key-up.
void Queue(const std::string& events) {
    std::istringstream words(events);
    for (std::string word; words >> word;) {
        // Zeroed, so fields a word does not set, such as mouse coordinates, stay 0.
        SDL_Event event{};
        auto key = [&](Uint8 type, SDLKey sym, SDLMod mod) { event = KeyEvent(type, sym, mod); };
        if (word == "SPACE") {
            key(SDL_KEYDOWN, SDLK_SPACE, KMOD_NONE);
        } else if (word == "shift+SPACE") {
            key(SDL_KEYDOWN, SDLK_SPACE, KMOD_LSHIFT);
        } else if (word == "release") {
            key(SDL_KEYUP, SDLK_SPACE, KMOD_NONE); // "release SPACE"
            // Reads the word after "release" and drops it, so "release SPACE" yields one key-up.
            words >> word;
        } else if (word == "ESCAPE") {
            key(SDL_KEYDOWN, SDLK_ESCAPE, KMOD_NONE);
        } else if (word == "a") {
            key(SDL_KEYDOWN, SDLK_a, KMOD_NONE);
        } else if (word == "QUIT") {
            event.type = SDL_QUIT;
        } else if (word == "motion") {
            event.type = SDL_MOUSEMOTION;
        } else if (word == "click") {
            event.type = SDL_MOUSEBUTTONDOWN;
            event.button.button = SDL_BUTTON_LEFT;
        } else if (word == "focus") {
            event.type = SDL_ACTIVEEVENT;
            event.active.gain = 1;
        } else if (word == "expose") {
            event.type = SDL_VIDEOEXPOSE;
        } else {
            // FAIL returns from Queue, so the events already pushed stay queued.
            FAIL() << "unknown event " << word;
        }
        ASSERT_EQ(SDL_PushEvent(&event), 0) << SDL_GetError();
    }
}

void ScreensTest::SetUp() {
    folder = MakeTempFolder("korvane-screens-");
    ASSERT_NE(folder, "");
    // The starting folder is kept for TearDown; after the chdir the screens find "intro.bmp" and
    // "menu.bmp" by bare name.
    ASSERT_NE(getcwd(startFolder, sizeof startFolder), nullptr);
    ASSERT_EQ(chdir(folder.c_str()), 0);
    WritePicture("intro.bmp", 480, 272, introColour);
    WritePicture("menu.bmp", 480, 272, menuColour);

    // Clears the previous test's log, counts and hook, so each test counts only its own run.
    spy::Reset();
    Start();
}

void ScreensTest::Restart() {
    game.Cleanup();
    Start();
}

void ScreensTest::Start() {
    game.Init("Screens test", 480, 272, 16, false);
    ASSERT_NE(game.screen, nullptr) << SDL_GetError();
    SDL_Event event;
    // Emptied before the intro goes on top, so a test's Queue starts on an empty queue.
    while (SDL_PollEvent(&event)) {
        // whatever SDL queued while opening the window is not under test
    }
    game.ChangeState(&introState);
}

// Every visit's picture is freed exactly once, and two are never loaded at
// once, whatever the case did.
void ScreensTest::TearDown() {
    // Cleanup runs first so that the screens free their pictures before the counts are checked.
    game.Cleanup();
    EXPECT_EQ(spy::pictures.live, 0);
    EXPECT_EQ(spy::pictures.frees, spy::pictures.loads);
    EXPECT_LE(spy::pictures.mostLive, 1);
    EXPECT_EQ(spy::pictures.faults, std::vector<std::string>{});
    // Either may be a folder by now, which Windows' remove() keeps.
    std::error_code ignored;
    // Errors are kept in `ignored` rather than thrown, so the cleanup carries on to the chdir.
    std::filesystem::remove("intro.bmp", ignored);
    std::filesystem::remove("menu.bmp", ignored);
    EXPECT_EQ(chdir(startFolder), 0);
    rmdir(folder.c_str());
}

// One pass of the main loop.
void ScreensTest::Pass() {
    game.HandleEvents();
    game.Update();
    game.Draw();
}

bool ScreensTest::ShowsAt(int x, int y, Colour colour) {
    // PixelAt reads two bytes a pixel, matching the 16-bit mode Start asks for.
    return PixelAt(game.screen, x, y) == SDL_MapRGB(game.screen->format, colour.r, colour.g, colour.b);
}

// 'I' for the intro picture, 'M' for the menu's, 'K' for a black window.
char ScreensTest::Shown() {
    // Checks two opposite corners of the 480x272 window, and the first colour found in both wins:
    // a window all red gives 'I'; corners of different colours give '?'.
    for (auto [letter, colour] : {std::pair{'I', introColour}, {'M', menuColour}, {'K', black}}) {
        if (ShowsAt(0, 0, colour) && ShowsAt(479, 271, colour)) {
            return letter;
        }
    }
    return '?';
}
