// SPDX-License-Identifier: Zlib
#include "menustate.h"

#include "introstate.h"
#include "screeninput.h"
#include "screenpicture.h"

// The engine and the intro's ChangeState hold this global by pointer, so it must live for the
// whole run.
CMenuState menuState;

void CMenuState::Init() { bg = LoadPicture("menu.bmp"); }

void CMenuState::Cleanup() { FreePicture(bg); }

void CMenuState::Pause() {}

void CMenuState::Resume() {}

// ESCAPE goes back to the intro.
void CMenuState::HandleEvents(CGameEngine* game) {
    SDLKey key;
    // Short-circuit order matters: key holds a value only when a key press was taken.
    if (TakeKeyPressQuittingOnClose(game, key) && key == SDLK_ESCAPE) {
        // This state's Cleanup frees its picture before the intro's Init reads its own.
        game->ChangeState(&introState);
    }
}

void CMenuState::Update(CGameEngine*) {}

void CMenuState::Draw(CGameEngine* game) { DrawPicture(bg, game->screen); }
