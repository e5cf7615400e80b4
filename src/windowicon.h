// SPDX-License-Identifier: Zlib
#ifndef KORVANE_WINDOWICON_H
#define KORVANE_WINDOWICON_H

// The icon a game's window opens with (in the title bar, the task bar and the
// window switcher). SDL 1.2 takes a window's icon only between its start-up
// and the first video mode, both inside CGameEngine::Init, so a game names it
// here before Init, and every later Init gives it to SDL.

// `rgba`: width x height pixels, each as the bytes red, green, blue and alpha,
// row after row from the top. The engine reads them when Init runs, so they
// must stay valid (a static table is the usual home). Null gives no icon.
void SetWindowIcon(const unsigned char* rgba, int width, int height);

#endif
