// SPDX-License-Identifier: Zlib
#ifndef KORVANE_GAMEENGINE_H
#define KORVANE_GAMEENGINE_H

#include <SDL.h>

#include <vector>

class CGameState;

/// Starts SDL, opens one display surface and keeps a stack of game states
/// (CGameState), the last one pushed being the top. Each pass of the main loop
/// is handed to the top state:
///
/// @code
/// CGameEngine game;
/// game.Init("My game", 640, 480, 16, false);
/// if (!game.screen) { // no window: say so rather than run unseen
///     std::fprintf(stderr, "no window: %s\n", SDL_GetError());
///     game.Cleanup();
///     return 1;
/// }
/// game.ChangeState(&playState);
/// while (game.Running()) {
///     game.HandleEvents();
///     game.Update();
///     game.Draw();
/// }
/// game.Cleanup();
/// @endcode
///
/// The engine never owns a state, and its destruction calls nothing on the
/// states still on the stack: call Cleanup first. Everything runs on the thread
/// that called Init. ChangeState, PushState, PopState and Quit may be called
/// between Init and Cleanup, by the main loop or by the top state from inside
/// the calls that CGameState allows.
///
/// One engine runs at a time, from its Init to its Cleanup; Init after
/// Cleanup starts a new run.
///
/// A misuse stops the process at once, in every build, with one line on
/// standard error that names it (for instance "korvane engine: PushState
/// called from inside a state's Cleanup ..."): a pass, a stack change or
/// Cleanup before Init or after Cleanup, Init while another engine runs, a
/// pass with no state on the stack, a null state given to ChangeState or
/// PushState, and a stack change from inside a state's Cleanup or Pause.
///
/// @image html lifecycle.svg "The calls each stack operation makes (docs/lifecycle.svg)"
class CGameEngine {
  public:
    /// Starts every SDL subsystem and sets the video mode. Marks the engine
    /// running even when no window could be opened: then screen is null and
    /// SDL_GetError() says why. Unless SDL_VIDEODRIVER chooses a driver, the
    /// engine sets it to the window system the environment names (x11 when
    /// DISPLAY is set, else wayland when WAYLAND_DISPLAY is), so SDL never
    /// falls back to a terminal or framebuffer driver; with neither set, there
    /// is no window. When the display named there cannot be opened,
    /// SDL_GetError() names it. On X11 it asks SDL for its software renderer
    /// drawing into the window's framebuffer (SDL_RENDER_DRIVER=software,
    /// SDL_FRAMEBUFFER_ACCELERATION=0) unless the environment sets either,
    /// which keeps a game off OpenGL; Cleanup takes them back.
    ///
    /// Called again on the running engine, it changes the video mode (size,
    /// depth, full screen, caption) and keeps the stack; the states draw to
    /// the new screen from their next call. Stops the process when another
    /// engine is running.
    /// @param title the window caption.
    /// @param width the width of the display surface, in pixels.
    /// @param height the height of the display surface, in pixels.
    /// @param bpp bits per pixel (0: the display's own depth).
    /// @param fullscreen whether to take the whole display.
    void Init(const char* title, int width, int height, int bpp, bool fullscreen);

    /// Cleans up every state still on the stack, top first, each while it is
    /// still the top (a paused state gets no Resume first); switches a
    /// full-screen display back to a 640x480 window; shuts SDL down. Then
    /// Running() is false and screen null, and Init may start a new run. Stops
    /// the process before Init, after Cleanup, and from inside a state's
    /// Cleanup.
    void Cleanup();

    /// Cleans up and removes the top state (if any), then puts `state` on top
    /// and calls its Init. The depth is unchanged, or goes from 0 to 1. Stops the
    /// process when `state` is null or when called from inside a state's
    /// Cleanup or Pause (see CGameState).
    void ChangeState(CGameState* state);

    /// Pauses the top state (if any), which stays beneath, then puts `state` on
    /// top and calls its Init. One state may stand on the stack several times.
    /// Stops the process when `state` is null or when called from inside a
    /// state's Cleanup or Pause.
    void PushState(CGameState* state);

    /// Cleans up and removes the top state, then resumes the one beneath (if
    /// any); it gets Resume, not Init. Does nothing on an empty stack. Stops
    /// the process when called from inside a state's Cleanup or Pause.
    void PopState();

    /// Calls HandleEvents on the state on top at this moment. On an empty stack
    /// it stops the process: a game that pops its last state calls Quit too.
    /// Like every pass and stack change, it stops the process before Init and
    /// after Cleanup.
    void HandleEvents();

    /// Calls Update on the state on top at this moment, so a change made in
    /// HandleEvents already holds. Stops the process on an empty stack.
    void Update();

    /// Calls Draw on the state on top at this moment. Stops the process on an
    /// empty stack.
    void Draw();

    /// True from Init until Quit or Cleanup; the main loop's test.
    bool Running() { return m_running; }

    /// Ends the main loop at its next test of Running; touches nothing else,
    /// so anyone may call it at any time, a state from inside any of its calls.
    void Quit() { m_running = false; }

    /// The display surface the states draw to, or null when Init opened no
    /// window. It belongs to SDL; Cleanup sets it to null.
    SDL_Surface* screen = nullptr;

  private:
    CGameState* Top(const char* call);
    void RemoveTop();

    std::vector<CGameState*> states;

    bool m_running = false;
    bool m_fullscreen = false;
};

#endif
