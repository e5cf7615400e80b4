// SPDX-License-Identifier: Zlib
#ifndef KORVANE_BACKDROP_H
#define KORVANE_BACKDROP_H

#include <SDL.h>

/// The last frame of a covered state, for an overlay (a pause screen, a
/// dialogue) pushed over it, which it shows without calling into that state.
/// The covered state gets no Draw, but nothing has drawn since its last pass,
/// so until the overlay's first Draw the screen still holds that frame:
///
/// @code
/// void CPauseState::Cleanup() { backdrop.Release(); }
/// void CPauseState::Draw(CGameEngine* game) {
///     backdrop.Draw(game->screen, 160); // the first time, captures it dimmed
///     // ... the overlay's own drawing, then SDL_Flip
/// }
/// @endcode
///
/// The engine's screen is a software surface, which keeps its pixels across
/// SDL_Flip; a game that sets a double-buffered mode of its own must capture
/// before it flips. A capture is the game's only for as long as SDL is up:
/// release it in the overlay's Cleanup, which runs before the engine's
/// Cleanup shuts SDL down.
class CBackdrop {
  public:
    /// Copies what `screen` shows now, darkened by `shade` (0 keeps it as it
    /// is, 255 makes it black), in place of any earlier capture. Returns false
    /// when no copy could be made (no screen, no memory); Draw then draws
    /// nothing.
    bool Capture(SDL_Surface* screen, Uint8 shade = 0);

    /// Copies the captured frame onto `screen`, at its top left; with none
    /// captured yet, first captures what `screen` shows, darkened by `shade`.
    void Draw(SDL_Surface* screen, Uint8 shade = 0);

    /// Frees the captured frame; Capture may be called again.
    void Release();

    /// Whether a frame is held (between a successful Capture and Release).
    bool Captured() const { return frame != nullptr; }

  private:
    SDL_Surface* frame = nullptr;
};

#endif
