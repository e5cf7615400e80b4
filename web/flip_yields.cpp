// SPDX-License-Identifier: Zlib
// The program's main loop runs unchanged in the page: each flip, once a pass,
// hands the page's thread back to the browser for one task (long enough to take
// key presses and show the canvas) and the loop goes on where it stood. A
// message-channel task is used because timers are clamped to 4 ms. Measured
// against a per-frame loop (emscripten_set_main_loop), which would need an
// entry of its own in place of main.cpp, this made as many passes a second with
// less of the page's thread, for a third more WebAssembly.
#include <SDL.h>
#include <emscripten.h>

namespace {

// clang-format off
EM_ASYNC_JS(void, LetTheBrowserRun, (), {
    if (!Module.nextTask) {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => Module.resumeAfterTask();
        Module.nextTask = () => new Promise(resolve => {
            Module.resumeAfterTask = resolve;
            channel.port2.postMessage(0);
        });
    }
    await Module.nextTask();
});
// clang-format on

} // namespace

// The screen is the page's canvas, which every blit has already drawn on.
extern "C" int SDL_Flip(SDL_Surface*) {
    LetTheBrowserRun();
    return 0;
}
