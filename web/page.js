// SPDX-License-Identifier: Zlib
// The page around the program: its canvas, its output, the files of its
// working directory (fetched from beside the page before it starts, so each
// screen reads its picture from there as it would from a folder) and the words
// it leaves when it ends, the keys it gives back then, and the keys on screen
// for touch screens. Module.workingFiles and Module.touchKeys are set by the
// build. A game's own page needs only the canvas (id "canvas"); the status line
// (id "status"), the output (id "output") and the button that starts the
// program again (id "again") are shown where the page has them.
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
// Once the program has ended its SDL still listens to the keyboard and would
// keep every key from the page (Tab, F5, ...), so from then on keys go past it.
let ended = false;
for (const type of ['keydown', 'keyup', 'keypress']) {
    window.addEventListener(type, event => ended && event.stopImmediatePropagation(), true);
}
const again = document.getElementById('again');
if (again) again.addEventListener('click', () => location.reload());
Module.onExit = status => {
    ended = true;
    document.documentElement.dataset.exitStatus = String(status); // for any page, and its tests
    document.body.classList.add('ended');
    statusLine.textContent = `The program has ended, with exit status ${status}.`;
    if (again) again.hidden = false;
};
Module.onAbort = what => {
    statusLine.textContent = `The program stopped on an error: ${what}`;
};

// On a touch screen, with no keyboard, the keys the game names are buttons
// below the canvas: each press is the key's own down and up, as SDL reads them
// (by key code) from the document.
const keyCodes = { SPACE: 32, ESCAPE: 27, ENTER: 13, LEFT: 37, UP: 38, RIGHT: 39, DOWN: 40 };
function pressKey(name, type) {
    const event = new KeyboardEvent(type, { key: name, bubbles: true, cancelable: true });
    const code = keyCodes[name] || name.toUpperCase().charCodeAt(0);
    Object.defineProperty(event, 'keyCode', { get: () => code });
    Object.defineProperty(event, 'which', { get: () => code });
    document.dispatchEvent(event);
}
if ((Module.touchKeys || []).length && (navigator.maxTouchPoints > 0 || matchMedia('(pointer: coarse)').matches)) {
    const buttons = document.createElement('div');
    buttons.className = 'touch-keys';
    for (const name of Module.touchKeys) {
        const button = document.createElement('button');
        button.type = 'button';
        button.textContent = name;
        button.dataset.key = name;
        button.addEventListener('click', () => {
            if (ended) return;
            pressKey(name, 'keydown');
            pressKey(name, 'keyup');
        });
        buttons.append(button);
    }
    canvas.after(buttons);
}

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
