// SPDX-License-Identifier: Zlib
#ifndef KORVANE_GAMESTATE_H
#define KORVANE_GAMESTATE_H

#include "gameengine.h"

/// One screen of a game, driven by a CGameEngine.
///
/// The engine holds states by pointer and never owns, creates or deletes them:
/// a state must outlive its time on the stack, which is why games keep their
/// states as long-lived (usually global) objects.
///
/// The engine makes each call on the state at the top of its stack. Every
/// placing on the stack gets exactly one Init and, provided the engine's
/// Cleanup runs, exactly one Cleanup. Pause and Resume need not pair: a paused
/// state removed by the engine's Cleanup gets Cleanup without a Resume.
///
/// **Changing the stack from inside a state's own calls.** A state may call
/// the engine's ChangeState, PushState or PopState from inside its Init,
/// Resume, HandleEvents, Update or Draw: the engine makes each of those calls
/// last, and holds nothing from its stack after it. The calls that the change
/// makes run at once, before the state's own call returns; once ChangeState or
/// PopState has removed the state, it must return at once without touching
/// what its Cleanup released.
///
/// A state must not change the stack from inside its Cleanup or its Pause. The
/// engine removes the top right after Cleanup returns, and puts the new state
/// above the top right after Pause returns, so a change made there would
/// remove the wrong state, or clean one up again and again until the process
/// crashed or hung. The engine stops the process at such a call, in every
/// build, with one line on standard error naming the call.
///
/// Quit may be called from inside any of a state's calls.
///
/// Nothing deletes a state through a CGameState pointer, so the destructor is
/// protected and not virtual: `delete` or `std::unique_ptr<CGameState>` do not
/// compile. A game's states are leaves; marking them `final` keeps
/// `-Wnon-virtual-dtor` quiet.
class CGameState {
  public:
    /// Makes the state and acquires nothing; Init does that.
    CGameState() {}

    /// The state has just become the top, through ChangeState or PushState:
    /// acquire what it needs while on the stack. It may change the stack.
    virtual void Init() = 0;

    /// The state, as the top, is about to be removed by ChangeState, PopState
    /// or the engine's Cleanup: release what Init acquired. SDL is still up.
    /// It must not change the stack (Quit is allowed).
    virtual void Cleanup() = 0;

    /// Another state is about to be pushed above this one, which stays on the
    /// stack beneath it and gets no per-pass calls until Resume. It must not
    /// change the stack (Quit is allowed).
    virtual void Pause() = 0;

    /// The state above this one has just been popped; this one is the top
    /// again. It gets Resume, not a second Init. It may change the stack.
    virtual void Resume() = 0;

    /// Once per pass while the state is the top: take and handle input.
    /// @param game the engine, for ChangeState, PushState, PopState and Quit.
    virtual void HandleEvents(CGameEngine* game) = 0;

    /// Once per pass while the state is the top, after HandleEvents: advance
    /// the game.
    /// @param game the engine, as for HandleEvents.
    virtual void Update(CGameEngine* game) = 0;

    /// Once per pass while the state is the top, after Update: draw to
    /// game->screen.
    /// @param game the engine, whose screen is the surface to draw to.
    virtual void Draw(CGameEngine* game) = 0;

    /// Shorthand for game->ChangeState(state), for states that prefer to ask
    /// through their own interface; the same limits apply.
    void ChangeState(CGameEngine* game, CGameState* state) { game->ChangeState(state); }

  protected:
    /// A state is destroyed as what it is, never through this base (see above).
    ~CGameState() {}
};

#endif
