// SPDX-License-Identifier: Zlib
#include "gameengine.h"
#include "portable.h"
#include "recording_state.h"
#include "sdl_spy.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

class EngineTest : public testing::Test {
  protected:
    void SetUp() override {
        game.Init("Engine test", 320, 200, 16, false);
        ASSERT_NE(game.screen, nullptr) << SDL_GetError();
        spy::Reset();
    }

    // Runs a script of engine operations such as "push A", "change B", "pop",
    // "pass" (HandleEvents, Update, Draw), "quit" and "cleanup".
    void Run(const std::vector<std::string>& script) {
        for (const std::string& step : script) {
            std::istringstream words(step);
            std::string verb, name;
            words >> verb >> name;
            if (verb == "change") {
                game.ChangeState(State(name));
            } else if (verb == "push") {
                game.PushState(State(name));
            } else if (verb == "pop") {
                game.PopState();
            } else if (verb == "pass") {
                game.HandleEvents();
                game.Update();
                game.Draw();
            } else if (verb == "quit") {
                game.Quit();
            } else if (verb == "cleanup") {
                game.Cleanup();
            } else {
                FAIL() << "unknown step " << step;
            }
        }
    }

    CGameState* State(const std::string& name) {
        RecordingState* named[] = {&a, &b, &c, &d};
        const size_t index = name.size() == 1 ? size_t(name[0] - 'A') : 4;
        if (index < 4) {
            return named[index];
        }
        ADD_FAILURE() << "unknown state " << name;
        return &a;
    }

    CGameEngine game;
    RecordingState a{"A"}, b{"B"}, c{"C"}, d{"D"};
};

struct LifecycleCase {
    const char* name;
    std::vector<std::string> before; // brings the stack to where the case starts
    std::vector<std::string> steps;
    Log expected; // the calls of the steps, then those of the engine's Cleanup
};

void PrintTo(const LifecycleCase& lifecycle, std::ostream* out) { *out << lifecycle.name; }

class Lifecycle : public EngineTest, public testing::WithParamInterface<LifecycleCase> {};

// The engine's Cleanup at the end shows what was left on the stack, top first.
TEST_P(Lifecycle, MakesExactlyTheseCalls) {
    const LifecycleCase& lifecycle = GetParam();
    Run(lifecycle.before);
    spy::Reset();
    Run(lifecycle.steps);
    game.Cleanup();
    EXPECT_EQ(spy::calls, lifecycle.expected);
}

const LifecycleCase lifecycleCases[] = {
    {"ChangeOnEmpty",
     {},
     {"change A", "pass"},
     {"A.Init", "A.HandleEvents", "A.Update", "A.Draw", "A.Cleanup", "SDL_Quit"}},
    {"ChangeTouchesOnlyTheTop",
     {"push A", "push B", "push C"},
     {"change D"},
     {"C.Cleanup", "D.Init", "D.Cleanup", "B.Cleanup", "A.Cleanup", "SDL_Quit"}},
    {"ChangeToTheTopItself", {"change A"}, {"change A"}, {"A.Cleanup", "A.Init", "A.Cleanup", "SDL_Quit"}},
    {"PushOnEmpty", {}, {"push A"}, {"A.Init", "A.Cleanup", "SDL_Quit"}},
    {"PushPausesAndCoversTheTop",
     {"change A"},
     {"push B", "pass"},
     {"A.Pause", "B.Init", "B.HandleEvents", "B.Update", "B.Draw", "B.Cleanup", "A.Cleanup", "SDL_Quit"}},
    {"PushTheTopItself",
     {"change A"},
     {"push A"},
     {"A.Pause", "A.Init", "A.Cleanup", "A.Cleanup", "SDL_Quit"}},
    {"PopResumesTheOneBeneath",
     {"push A", "push B"},
     {"pop", "pass"},
     {"B.Cleanup", "A.Resume", "A.HandleEvents", "A.Update", "A.Draw", "A.Cleanup", "SDL_Quit"}},
    {"PopTheLast", {"push A"}, {"pop"}, {"A.Cleanup", "SDL_Quit"}},
    {"PopOnEmpty", {}, {"pop", "pop"}, {"SDL_Quit"}},
    {"CleanupGoesTopDownWithoutResume",
     {"push A", "push B", "push C"},
     {},
     {"C.Cleanup", "B.Cleanup", "A.Cleanup", "SDL_Quit"}},
    {"CleanupOnEmpty", {}, {}, {"SDL_Quit"}},
    {"QuitTouchesNothing",
     {"push A", "push B"},
     {"quit", "quit", "pass"},
     {"B.HandleEvents", "B.Update", "B.Draw", "B.Cleanup", "A.Cleanup", "SDL_Quit"}},
};

INSTANTIATE_TEST_SUITE_P(Engine, Lifecycle, testing::ValuesIn(lifecycleCases),
                         [](const testing::TestParamInfo<LifecycleCase>& info) { return info.param.name; });

TEST_F(EngineTest, RunningFromInitUntilQuit) {
    EXPECT_TRUE(game.Running());
    game.Quit();
    EXPECT_FALSE(game.Running());
    game.Quit();
    EXPECT_FALSE(game.Running());
    game.Cleanup();
}

TEST_F(EngineTest, ChangeFromInsideHandleEventsSendsTheRestOfThePassToTheNewTop) {
    a.onHandleEvents = [this] { game.ChangeState(&b); };
    Run({"change A"});
    spy::Reset();
    Run({"pass"});
    game.Cleanup();
    const Log expected{"A.HandleEvents", "A.Cleanup", "B.Init",    "A.HandleEvents returns",
                       "B.Update",       "B.Draw",    "B.Cleanup", "SDL_Quit"};
    EXPECT_EQ(spy::calls, expected);
}

TEST_F(EngineTest, StateCanForwardChangeThroughItsOwnInterface) {
    a.onUpdate = [this] { a.ChangeState(&game, &b); };
    Run({"change A"});
    spy::Reset();
    Run({"pass"});
    game.Cleanup();
    const Log expected{"A.HandleEvents",   "A.Update", "A.Cleanup", "B.Init",
                       "A.Update returns", "B.Draw",   "B.Cleanup", "SDL_Quit"};
    EXPECT_EQ(spy::calls, expected);
}

// Cleanup leaves nothing of the run behind: no surface SDL has freed, no
// running flag, and Init may start a new run.
TEST_F(EngineTest, InitAfterCleanupStartsANewRun) {
    Run({"push A", "cleanup"});
    EXPECT_FALSE(game.Running());
    EXPECT_EQ(game.screen, nullptr);
    spy::Reset();
    game.Init("Again", 160, 100, 16, false);
    ASSERT_NE(game.screen, nullptr) << SDL_GetError();
    EXPECT_TRUE(game.Running());
    Run({"push B", "pass", "cleanup"});
    const Log expected{"SDL_Init(0xffff)",
                       "SDL_SetVideoMode(160,100,16,0x0)",
                       "SDL_WM_SetCaption(Again)",
                       "B.Init",
                       "B.HandleEvents",
                       "B.Update",
                       "B.Draw",
                       "B.Cleanup",
                       "SDL_Quit"};
    EXPECT_EQ(spy::calls, expected);
}

// A game may switch size or full screen from inside a state's call.
TEST_F(EngineTest, InitOnTheRunningEngineChangesTheModeAndKeepsTheStack) {
    a.onHandleEvents = [this] { game.Init("Smaller", 160, 100, 16, false); };
    Run({"push A"});
    spy::Reset();
    Run({"pass"});
    ASSERT_NE(game.screen, nullptr) << SDL_GetError();
    EXPECT_EQ(game.screen->w, 160);
    EXPECT_TRUE(game.Running());
    game.Cleanup();
    const Log expected{"A.HandleEvents",
                       "SDL_SetVideoMode(160,100,16,0x0)",
                       "SDL_WM_SetCaption(Smaller)",
                       "A.HandleEvents returns",
                       "A.Update",
                       "A.Draw",
                       "A.Cleanup",
                       "SDL_Quit"};
    EXPECT_EQ(spy::calls, expected);
}

struct VideoModeCase {
    const char* name;
    bool fullscreen;
    Log expected;
};

void PrintTo(const VideoModeCase& mode, std::ostream* out) { *out << mode.name; }

class VideoMode : public testing::TestWithParam<VideoModeCase> {};

// Full-screen runs are switched back to a 640x480 window before SDL shuts down,
// whatever size they asked for; windowed runs make no second mode change.
TEST_P(VideoMode, InitAndCleanupMakeTheseSdlCalls) {
    spy::Reset();
    RecordingState a{"A"};
    CGameEngine game;
    game.Init("Mode test", 320, 200, 16, GetParam().fullscreen);
    ASSERT_NE(game.screen, nullptr) << SDL_GetError();
    game.PushState(&a);
    game.Cleanup();
    EXPECT_EQ(spy::calls, GetParam().expected);
    EXPECT_EQ(game.screen, nullptr) << "screen should not outlive SDL";
    EXPECT_FALSE(game.Running());
}

INSTANTIATE_TEST_SUITE_P(
    Engine, VideoMode,
    testing::Values(VideoModeCase{"Windowed",
                                  false,
                                  {"SDL_Init(0xffff)", "SDL_SetVideoMode(320,200,16,0x0)",
                                   "SDL_WM_SetCaption(Mode test)", "A.Init", "A.Cleanup", "SDL_Quit"}},
                    VideoModeCase{"FullScreen",
                                  true,
                                  {"SDL_Init(0xffff)", "SDL_SetVideoMode(320,200,16,0x80000000)",
                                   "SDL_WM_SetCaption(Mode test)", "A.Init", "A.Cleanup",
                                   "SDL_SetVideoMode(640,480,0,0x0)", "SDL_Quit"}}),
    [](const testing::TestParamInfo<VideoModeCase>& info) { return info.param.name; });

// Sets an environment variable, or unsets it for a null value, and restores it
// when the test ends.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name(name) {
        if (const char* old = std::getenv(name)) {
            saved = old;
            wasSet = true;
        }
        if (value) {
            SetEnv(name, value, true);
        } else {
            UnsetEnv(name);
        }
    }
    ~ScopedEnv() {
        if (wasSet) {
            SetEnv(name, saved.c_str(), true);
        } else {
            UnsetEnv(name);
        }
    }

  private:
    const char* name;
    std::string saved;
    bool wasSet = false;
};

// The engine chooses SDL's driver from DISPLAY and WAYLAND_DISPLAY on Unix
// desktops only; elsewhere (Windows) the window system is always there.
#if defined(__unix__) && !defined(__APPLE__)
struct NoWindowCase {
    const char* name;
    const char* display;
    const char* waylandDisplay;
    const char* driverAskedFor;
    const char* error; // what SDL_GetError says, in part
};

void PrintTo(const NoWindowCase& environment, std::ostream* out) { *out << environment.name; }

class NoWindow : public testing::TestWithParam<NoWindowCase> {};

// With no driver chosen, SDL may try only the window system the environment
// names: its terminal and framebuffer fallbacks take the terminal over or end
// the process. Without any display, SDL would otherwise quietly open an
// invisible window, and a program would spin with nothing to show.
TEST_P(NoWindow, WithNoReachableDisplayInitOpensNoWindowAndTriesOnlyTheNamedOne) {
    ScopedEnv driver("SDL_VIDEODRIVER", nullptr), x11("DISPLAY", GetParam().display),
        wayland("WAYLAND_DISPLAY", GetParam().waylandDisplay);
    // Twice: the engine's choice of driver must not pass for the user's the
    // second time.
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        CGameEngine game;
        game.Init("No display", 320, 200, 16, false);
        EXPECT_EQ(game.screen, nullptr);
        EXPECT_EQ(spy::driverAtInit, GetParam().driverAskedFor);
        EXPECT_EQ(std::getenv("SDL_VIDEODRIVER"), nullptr) << "the engine's choice outlived start-up";
        EXPECT_NE(std::string(SDL_GetError()).find(GetParam().error), std::string::npos) << SDL_GetError();
        EXPECT_TRUE(game.Running());
        game.Cleanup();
    }
}

// The displays named here do not exist, so each attempt fails at once.
INSTANTIATE_TEST_SUITE_P(
    Engine, NoWindow,
    testing::Values(NoWindowCase{"NoDisplay", nullptr, nullptr, "dummy", "no display is reachable"},
                    NoWindowCase{"X11", ":9753", nullptr, "x11",
                                 "the X11 display :9753 (DISPLAY) could not be opened"},
                    NoWindowCase{"Wayland", nullptr, "korvane-none", "wayland",
                                 "the Wayland display korvane-none (WAYLAND_DISPLAY) could not "
                                 "be opened"},
                    NoWindowCase{"BothPreferX11", ":9753", "korvane-none", "x11",
                                 "the X11 display :9753 (DISPLAY) could not be opened"}),
    [](const testing::TestParamInfo<NoWindowCase>& info) { return info.param.name; });

struct RenderingCase {
    const char* name;
    const char* driver;   // SDL_VIDEODRIVER
    const char* display;  // DISPLAY
    const char* renderer; // SDL_RENDER_DRIVER, as the user set it
    const char* atInit;   // both settings as SDL saw them
};

void PrintTo(const RenderingCase& rendering, std::ostream* out) { *out << rendering.name; }

class Rendering : public testing::TestWithParam<RenderingCase> {};

// On X11 the engine keeps SDL off OpenGL unless the environment chose, and
// gives the environment back as it found it.
TEST_P(Rendering, OnX11SdlIsAskedForItsSoftwareRendererUnlessTheUserChose) {
    const RenderingCase& rendering = GetParam();
    ScopedEnv driver("SDL_VIDEODRIVER", rendering.driver), x11("DISPLAY", rendering.display),
        wayland("WAYLAND_DISPLAY", nullptr), renderer("SDL_RENDER_DRIVER", rendering.renderer),
        acceleration("SDL_FRAMEBUFFER_ACCELERATION", nullptr);
    CGameEngine game;
    game.Init("Rendering", 320, 200, 16, false);
    EXPECT_EQ(spy::renderingAtInit, rendering.atInit);
    game.Cleanup();
    const char* rendererAfter = std::getenv("SDL_RENDER_DRIVER");
    EXPECT_EQ(std::string(rendererAfter ? rendererAfter : "-"),
              rendering.renderer ? rendering.renderer : "-");
    EXPECT_EQ(std::getenv("SDL_FRAMEBUFFER_ACCELERATION"), nullptr);
}

// The display named here does not exist: what matters is what SDL was told.
INSTANTIATE_TEST_SUITE_P(
    Engine, Rendering,
    testing::Values(RenderingCase{"X11FromDisplay", nullptr, ":9753", nullptr, "software 0"},
                    RenderingCase{"X11Chosen", "x11", ":9753", nullptr, "software 0"},
                    RenderingCase{"UsersRendererStays", nullptr, ":9753", "opengl", "opengl 0"},
                    RenderingCase{"NotOnX11", "dummy", ":9753", nullptr, "- -"},
                    RenderingCase{"NoDisplay", nullptr, nullptr, nullptr, "- -"}),
    [](const testing::TestParamInfo<RenderingCase>& info) { return info.param.name; });
#endif

} // namespace
