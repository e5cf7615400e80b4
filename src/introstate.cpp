// SPDX-License-Identifier: Zlib
#include "introstate.h"

#include "menustate.h"
#include "screeninput.h"
#include "screenpicture.h"

CIntroState introState;

// Init runs on every placing of this state on the stack, so the picture is read again on each
// entry and freed by the matching Cleanup.
void CIntroState::Init() { bg = LoadPicture("intro.bmp"); }

void CIntroState::Cleanup() { FreePicture(bg); }

void CIntroState::Pause() {}

void CIntroState::Resume() {}

// SPACE goes to the menu, ESCAPE ends the run.
void CIntroState::HandleEvents(CGameEngine* game) {
    SDLKey key;
    // Gives false when no event was pending, when the window was closed (Quit already called), or
    // for any other event.
    if (!TakeKeyPressQuittingOnClose(game, key)) {
        return;
    }
    if (key == SDLK_SPACE) {
        // The engine runs this state's Cleanup and the menu's Init before this call returns, so
        // nothing after it may use bg.
        game->ChangeState(&menuState);
    } else if (key == SDLK_ESCAPE) {
        game->Quit();
    }
}

void CIntroState::Update(CGameEngine*) {}

void CIntroState::Draw(CGameEngine* game) { DrawPicture(bg, game->screen); }
