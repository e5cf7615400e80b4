// SPDX-License-Identifier: Zlib
// The page around the program: its canvas, its output, the files of its
// working directory (fetched from beside the page before it starts, so each
// screen reads its picture from there as it would from a folder) and the words
// it leaves when it ends. Module.workingFiles is set by the build. A game's own
// page needs only the canvas (id "canvas"); the status line (id "status") and
// the output (id "output") are shown where the page has them.
const canvas = Module.canvas = document.getElementById('canvas');

const nowhere = { textContent: '' };
const statusLine = document.getElementById('status') || nowhere;
const output = document.getElementById('output') || nowhere;

// The canvas has the size the game gives SDL_SetVideoMode; on the page it is
// scaled to fit the width of what holds it and the window's height below its
// top, keeping pixels square: by whole times where it fits at least once
// (crisp), else shrunk to fit.
function fitCanvas() {
    if (!canvas.width || !canvas.height) return;
    const top = canvas.getBoundingClientRect().top + window.scrollY;
    const room = Math.min(canvas.parentElement.clientWidth / canvas.width,
        (window.innerHeight - top) / canvas.height);
    const scale = room >= 1 ? Math.floor(room) : Math.max(room, 0.1);
    canvas.style.width = `${canvas.width * scale}px`;
    canvas.style.height = `${canvas.height * scale}px`;
}
new MutationObserver(fitCanvas).observe(canvas, { attributes: true, attributeFilter: ['width', 'height'] });
window.addEventListener('resize', fitCanvas);
// The browser's SDL writes its own notes through the program's output ("SDL_Quit
// called (and ignored)", "WARNING: copying canvas data to memory ..."): they
// are for developers, so they stay in the console and the page shows players
// the program's own lines.
const sdlNote = /^(WARNING: |Warning: |TODO: |(SDL|IMG)_\w+ (called|is a no-op)\b|Unsupported pixel format|Cannot find preloaded image |Only file names that have been preloaded|SDL event queue full|cannot handle bpp )/;
function show(line, toConsole) {
    toConsole(line);
    if (!sdlNote.test(line)) output.textContent += line + '\n';
}
Module.print = line => show(line, console.log);
Module.printErr = line => show(line, console.error);

Module.preRun = [() => {
    // The page is the display, chosen on purpose: a program that turns down
    // video drivers nobody asked for (no display reachable) must accept it.
    if (typeof ENV !== 'undefined') ENV.SDL_VIDEODRIVER = 'emscripten';
    for (const name of Module.workingFiles) {
        addRunDependency(name);
        fetch(name)
            .then(response => (response.ok ? response.arrayBuffer() : null))
            .catch(() => null) // a file that cannot be fetched is a file that is not there
            .then(bytes => {
                if (bytes) FS.writeFile(name, new Uint8Array(bytes));
                removeRunDependency(name);
            });
    }
}];
Module.onRuntimeInitialized = () => {
    statusLine.textContent = 'Running: the keyboard goes to the program.';
    // main gives the page back at each flip; this emscripten's start-up does
    // not wait for it to return, so its status is taken here when it does.
    Asyncify.whenDone().then(status => {
        try {
            exit(status);
        } catch (ending) {
            handleException(ending); // the end of the run, thrown to stop the caller
        }
    });
};
Module.onExit = status => {
    document.documentElement.dataset.exitStatus = String(status); // for any page, and its tests
    statusLine.textContent = `The program has ended, with exit status ${status}. Reload the page to run it again.`;
};
Module.onAbort = what => {
    statusLine.textContent = `The program stopped on an error: ${what}`;
};

// SDL 1.2 sends one key-down for a held key unless key repeat is turned on,
// which the program never does; the browser sends one for every repeat.
for (const type of ['keydown', 'keypress']) {
    window.addEventListener(type, event => {
        if (event.repeat) {
            event.stopImmediatePropagation();
            event.preventDefault();
        }
    }, true);
}
