// SPDX-License-Identifier: Zlib
// The page around the program: its canvas, its output, the files of its
// working directory (fetched from beside the page before it starts, so each
// screen reads its picture from there as it would from a folder) and the words
// it leaves when it ends. Module.workingFiles is set by the build.
Module.canvas = document.getElementById('canvas');

const statusLine = document.getElementById('status');
const output = document.getElementById('output');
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
