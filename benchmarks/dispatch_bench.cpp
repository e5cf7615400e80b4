// SPDX-License-Identifier: Zlib
// What the engine itself costs: one pass handed to a state that does nothing,
// and the stack operations, with heap allocations counted per iteration.

#include "allocation_counter.h"

#include <benchmark/benchmark.h>
#include <korvane/gamestate.h>

namespace {

class IdleState : public CGameState {
  public:
    void Init() override {}
    void Cleanup() override {}
    void Pause() override {}
    void Resume() override {}
    void HandleEvents(CGameEngine*) override {}
    void Update(CGameEngine*) override {}
    void Draw(CGameEngine*) override {}
};

IdleState idle, other;

// On SDL's dummy driver unless told otherwise: the operations measured here
// never touch SDL, but they need a running engine.
template <typename Body> void Run(benchmark::State& state, Body body) {
    CGameEngine game;
    game.Init("Dispatch", 64, 48, 16, false);
    game.ChangeState(&idle);
    const unsigned long before = AllocationsSoFar();
    for (auto _ : state) {
        body(game);
    }
    state.counters["allocs/iter"] =
        benchmark::Counter(double(AllocationsSoFar() - before), benchmark::Counter::kAvgIterations);
    game.Cleanup();
}

void Pass(benchmark::State& state) {
    Run(state, [](CGameEngine& game) {
        game.HandleEvents();
        game.Update();
        game.Draw();
    });
}

void ChangeState(benchmark::State& state) {
    Run(state, [](CGameEngine& game) { game.ChangeState(&other); });
}

void PushAndPop(benchmark::State& state) {
    Run(state, [](CGameEngine& game) {
        game.PushState(&other);
        game.PopState();
    });
}

} // namespace

BENCHMARK(Pass);
BENCHMARK(ChangeState);
BENCHMARK(PushAndPop);

int main(int argc, char* argv[]) {
    if (!SDL_getenv("SDL_VIDEODRIVER")) {
        SDL_putenv(const_cast<char*>("SDL_VIDEODRIVER=dummy"));
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
