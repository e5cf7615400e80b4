// SPDX-License-Identifier: Zlib
// The browser build in Debian's headless chromium, driven by real key presses:
// what the page shows is read from screenshots of its canvas and compared with
// the pictures at RGB565 precision. SITE is the program's built page,
// PAUSE_SITE the pause example's, PADDLE_SITE the paddle example's (400x300,
// on a page of its own), GUIDE_SITE the engine guide's game's, CALLS_SITE the
// page of SDL calls, PICTURES_SITE the picture table's page, OUT a scratch
// folder, KORVANE_CAPTION the
// program's caption, which the page takes as its title.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { spawn, execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { chromium } = require('playwright-core');

const site = process.env.SITE;
const pauseSite = process.env.PAUSE_SITE;
const paddleSite = process.env.PADDLE_SITE;
const guideSite = process.env.GUIDE_SITE;
const callsSite = process.env.CALLS_SITE;
const picturesSite = process.env.PICTURES_SITE;
const out = process.env.OUT;
const caption = process.env.KORVANE_CAPTION;
assert.ok(caption, 'KORVANE_CAPTION: the program\'s caption, which CMake hands its tests');
const width = 480, height = 272;
// The program's one line for a picture it cannot load; the reason is its own,
// the folder the page's working directory.
const missingMessage = name =>
    new RegExp(`^korvane: cannot load "${name.replace('.', '\\.')}": (\\S.*) \\(in the folder /\\)$`);

// RGB pixels of any picture ImageMagick reads, each channel cut to 5/6/5 bits.
function rgb565(picture) {
    const rgb = execFileSync('convert', [picture, '-depth', '8', 'rgb:-'], { maxBuffer: 1 << 24 });
    return rgb.map((value, i) => value & (i % 3 === 1 ? 0xfc : 0xf8));
}
const intro = rgb565(path.join(site, 'intro.bmp'));
const menu = rgb565(path.join(site, 'menu.bmp'));

// What the canvas shows in place of a picture it could not load, after the
// program's line on the console: the explanation drawn from the glyph table
// (tests/helpers/notice_picture.py).
function notice(name, line) {
    const picture = path.join(out, 'notice.ppm');
    const reason = missingMessage(name).exec(line)[1];
    execFileSync('python3', [path.join(__dirname, '../helpers/notice_picture.py'), picture, name, '/', reason]);
    return rgb565(picture);
}

// The menu picture with every pixel inverted: a third picture, unlike both.
const menuBytes = fs.readFileSync(path.join(site, 'menu.bmp'));
const invertedMenuBytes = Buffer.from(menuBytes);
for (let i = menuBytes.readUInt32LE(10); i < invertedMenuBytes.length; i++) invertedMenuBytes[i] ^= 0xff;
fs.writeFileSync(path.join(out, 'inverted-menu.bmp'), invertedMenuBytes);
const invertedMenu = rgb565(path.join(out, 'inverted-menu.bmp'));

const servers = [];
const addresses = {};
let browser;
let phoneBrowser;
const browserArguments = ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync'];

// Serves a built page with the project's own script; resolves to its address.
function serve(served) {
    const server = spawn(path.join(__dirname, '../../web/serve.sh'), [served, '0'], { stdio: ['ignore', 'pipe', 'ignore'] });
    servers.push(server);
    return new Promise((resolve, reject) => {
        server.stdout.on('data', line => {
            const address = /\((http:\/\/127\.0\.0\.1:\d+\/)\)/.exec(line);
            if (address) resolve(address[1]);
        });
        server.on('exit', status => reject(new Error(`the page server for ${served} ended with ${status}`)));
    });
}

before(async () => {
    addresses[site] = await serve(site);
    addresses[pauseSite] = await serve(pauseSite);
    addresses[paddleSite] = await serve(paddleSite);
    addresses[guideSite] = await serve(guideSite);
    addresses[callsSite] = await serve(callsSite);
    addresses[picturesSite] = await serve(picturesSite);
    browser = await chromium.launchPersistentContext(fs.mkdtempSync(path.join(out, 'profile-')), {
        executablePath: '/usr/bin/chromium',
        headless: true,
        viewport: { width: 544, height: 360 }, // the page, as docs/web.png shows it
        args: browserArguments,
    });
});

after(async () => {
    await browser?.close();
    await phoneBrowser?.close();
    for (const server of servers) server.kill();
});

// Opens the program's page (or another site's) with the program running;
// `missing` names files the server answers with 404. Collects the error lines the page's script writes to the
// console (not the browser's own notes on failed requests) and page errors.
async function openPage(missing = [], { served = site, title = caption } = {}) {
    const page = await browser.newPage();
    const problems = { errors: [], pageErrors: [] };
    page.on('console', message => {
        if (message.type() === 'error' && message.location().url.endsWith('/index.js')) problems.errors.push(message.text());
    });
    page.on('pageerror', error => problems.pageErrors.push(error.message));
    // Sees every key-down before the page does, repeats included.
    await page.addInitScript(() => {
        window.repeatedKeyDowns = 0;
        window.addEventListener('keydown', event => event.repeat && window.repeatedKeyDowns++, true);
    });
    for (const name of missing) await page.route(`**/${name}`, route => route.fulfill({ status: 404 }));
    await page.goto(addresses[served]);
    // A page's title may be the caption from the start, so the screen counts as
    // open once the page has also fitted the canvas to the program's video mode.
    await page.waitForFunction(caption => document.title === caption
        && document.getElementById('canvas').style.width !== '', title, { timeout: 15000 }).catch(async () => {
        throw new Error(`the program did not open its screen; the page says: ${await page.locator('body').innerText()}`);
    });
    return { page, problems };
}

// Waits up to 5 s for the canvas to show exactly `expected`.
async function shows(page, expected, what) {
    const shot = path.join(out, 'canvas.png');
    let differing;
    for (const deadline = Date.now() + 5000; Date.now() < deadline;) {
        await page.locator('canvas').screenshot({ path: shot });
        const seen = rgb565(shot);
        assert.equal(seen.length, expected.length, 'the canvas is not 480x272');
        differing = 0;
        for (let i = 0; i < seen.length; i += 3) {
            if (seen[i] !== expected[i] || seen[i + 1] !== expected[i + 1] || seen[i + 2] !== expected[i + 2]) differing++;
        }
        if (differing === 0) return;
        await page.waitForTimeout(100);
    }
    assert.fail(`the canvas does not show ${what}: ${differing} pixels differ (last screenshot: ${shot})`);
}

// Waits up to 5 s for the page's script to have written `count` error lines.
async function errorsReach(problems, count) {
    for (const deadline = Date.now() + 5000; problems.errors.length < count && Date.now() < deadline;) {
        await new Promise(resolve => setTimeout(resolve, 50));
    }
    assert.equal(problems.errors.length, count, `expected ${count} error lines: ${problems.errors}`);
}

const statusText = page => page.locator('#status').textContent();

test('one 480x272 canvas shows exactly the intro picture, under the caption as title', async () => {
    const { page, problems } = await openPage();
    assert.equal(await page.locator('canvas').count(), 1);
    const box = await page.locator('canvas').boundingBox();
    assert.deepEqual([box.width, box.height], [width, height]);
    await shows(page, intro, 'the intro picture');
    assert.equal(await page.title(), caption);
    await page.screenshot({ path: path.join(out, 'page.png') });
    assert.deepEqual(problems, { errors: [], pageErrors: [] });
    await page.close();
});

test('SPACE goes to the menu, ESCAPE back, and ESCAPE on the intro ends with exit status 0', async () => {
    const { page, problems } = await openPage();
    await shows(page, intro, 'the intro picture');
    await page.keyboard.press('Space');
    await shows(page, menu, 'the menu picture after SPACE');
    await page.keyboard.press('Space'); // nothing on the menu
    await page.keyboard.press('Escape');
    await shows(page, intro, 'the intro picture after ESCAPE');
    assert.doesNotMatch(await statusText(page), /exit status/);
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => /exit status 0\b/.test(document.getElementById('status').textContent));
    assert.match(await page.locator('body').innerText(), /exit status 0/);
    assert.deepEqual(problems, { errors: [], pageErrors: [] });
    await page.close();
});

test('the page says which keys to use, and once the program has ended gives the keys back and offers to start it again', async () => {
    const { page, problems } = await openPage();
    assert.match(await page.locator('#keys').innerText(), /SPACE.*menu.*ESCAPE/);
    assert.equal(await page.locator('.touch-keys').count(), 0, 'no on-screen keys without a touch screen');
    await shows(page, intro, 'the intro picture');
    assert.equal(await page.locator('#again').isVisible(), false);
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => document.documentElement.dataset.exitStatus === '0');
    assert.match(await statusText(page), /has ended/);
    // Keys now reach the page: Tab moves the focus to the button, Enter presses it.
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'again', 'Tab did not reach the page');
    const defaultPrevented = await page.evaluate(() => {
        const event = new KeyboardEvent('keydown', { key: 'F5', keyCode: 116, bubbles: true, cancelable: true });
        document.dispatchEvent(event);
        return event.defaultPrevented;
    });
    assert.equal(defaultPrevented, false, 'F5 is still kept from the browser');
    await Promise.all([page.waitForEvent('load'), page.keyboard.press('Enter')]);
    await shows(page, intro, 'the intro picture, started again');
    assert.doesNotMatch(await statusText(page), /ended/);
    assert.deepEqual(problems.pageErrors, []);
    await page.close();
});

// The canvas, read back at its own size, as RGB cut to 5/6/5 bits.
async function canvasPixels(page) {
    const rgba = await page.evaluate(() => {
        const canvas = document.getElementById('canvas');
        return Array.from(canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data);
    });
    const rgb = Buffer.alloc(rgba.length / 4 * 3);
    for (let i = 0, j = 0; i < rgba.length; i += 4) {
        rgb[j++] = rgba[i] & 0xf8;
        rgb[j++] = rgba[i + 1] & 0xfc;
        rgb[j++] = rgba[i + 2] & 0xf8;
    }
    return rgb;
}
async function canvasShows(page, expected, what) {
    for (const deadline = Date.now() + 5000; Date.now() < deadline;) {
        if ((await canvasPixels(page)).equals(expected)) return;
        await page.waitForTimeout(100);
    }
    assert.fail(`the canvas does not hold ${what}`);
}

test('on a phone: the canvas fits the screen with square pixels, and on-screen SPACE and ESCAPE drive the program', async () => {
    // A browser of its own: the shared one is a desktop's, without touch.
    phoneBrowser = await chromium.launch({ executablePath: '/usr/bin/chromium', headless: true, args: browserArguments });
    const viewport = { width: 390, height: 844 };
    const context = await phoneBrowser.newContext({ viewport, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    const mobile = await context.newPage();
    const problems = { errors: [], pageErrors: [] };
    mobile.on('console', message => {
        if (message.type() === 'error' && message.location().url.endsWith('/index.js')) problems.errors.push(message.text());
    });
    mobile.on('pageerror', error => problems.pageErrors.push(error.message));
    await mobile.goto(addresses[site]);
    await mobile.waitForFunction(() => document.getElementById('canvas').width === 480
        && document.getElementById('canvas').style.width !== '', null, { timeout: 15000 });
    const box = await mobile.locator('canvas').boundingBox();
    assert.ok(box.x >= 0 && box.x + box.width <= viewport.width, `the canvas is cut off: ${JSON.stringify(box)}`);
    assert.ok(Math.abs(box.width / box.height - width / height) < 0.01, `the pixels are not square: ${JSON.stringify(box)}`);
    assert.ok(box.width >= viewport.width * 0.9, `the canvas does not use the screen's width: ${box.width}`);
    const space = mobile.locator('.touch-keys button', { hasText: 'SPACE' });
    const escape = mobile.locator('.touch-keys button', { hasText: 'ESCAPE' });
    assert.ok(await space.isVisible() && await escape.isVisible(), 'no on-screen keys');
    await canvasShows(mobile, intro, 'the intro picture');
    await space.tap();
    await canvasShows(mobile, menu, 'the menu picture after SPACE');
    await escape.tap();
    await canvasShows(mobile, intro, 'the intro picture after ESCAPE');
    await escape.tap();
    await mobile.waitForFunction(() => document.documentElement.dataset.exitStatus === '0');
    assert.ok(await mobile.locator('#again').isVisible(), 'no button to start again');
    assert.deepEqual(problems, { errors: [], pageErrors: [] });
    await phoneBrowser.close();
    phoneBrowser = null;
});

test('a held key acts once: ESCAPE held on the menu goes back to the intro and does not end the run', async () => {
    const { page, problems } = await openPage();
    await shows(page, intro, 'the intro picture'); // the program is listening
    await page.keyboard.press('Space');
    await shows(page, menu, 'the menu picture');
    await page.keyboard.down('Escape');
    for (let i = 0; i < 5; i++) await page.keyboard.down('Escape'); // the browser's repeats
    await shows(page, intro, 'the intro picture');
    await page.waitForTimeout(300); // time for a repeat, were it served, to end the run
    await page.keyboard.up('Escape');
    assert.equal(await page.evaluate(() => window.repeatedKeyDowns), 5, 'the repeats did not reach the page');
    assert.doesNotMatch(await statusText(page), /exit status/);
    await page.keyboard.press('Space'); // still running
    await shows(page, menu, 'the menu picture after SPACE');
    assert.deepEqual(problems, { errors: [], pageErrors: [] });
    await page.close();
});

test('each screen reads its picture anew each time it is entered', async () => {
    const { page } = await openPage();
    const writeMenu = bytes => page.evaluate(
        base64 => Module.FS.writeFile('menu.bmp', Uint8Array.from(atob(base64), c => c.charCodeAt(0))),
        bytes.toString('base64'));
    await shows(page, intro, 'the intro picture');
    await writeMenu(invertedMenuBytes);
    await page.keyboard.press('Space');
    await shows(page, invertedMenu, 'the menu picture as changed before entering');
    await page.keyboard.press('Escape');
    await shows(page, intro, 'the intro picture');
    await writeMenu(menuBytes);
    await page.keyboard.press('Space');
    await shows(page, menu, 'the menu picture as changed back');
    await page.close();
});

test('a missing picture: the program\'s one line on the console, the reason on the canvas, and the keys still work', async (t) => {
    await t.test('missing from the start', async () => {
        const { page, problems } = await openPage(['intro.bmp']);
        await errorsReach(problems, 1);
        assert.equal(problems.errors.length, 1);
        assert.match(problems.errors[0], missingMessage('intro.bmp'));
        await shows(page, notice('intro.bmp', problems.errors[0]), 'why intro.bmp is missing');
        await page.keyboard.press('Space');
        await shows(page, menu, 'the menu picture');
        await page.keyboard.press('Escape');
        await shows(page, notice('intro.bmp', problems.errors[0]), 'why intro.bmp is missing, again');
        assert.equal(problems.errors.length, 2, 'the intro did not read its picture again');
        assert.match(problems.errors[1], missingMessage('intro.bmp'));
        await page.keyboard.press('Escape');
        await page.waitForFunction(() => /exit status 0\b/.test(document.getElementById('status').textContent));
        assert.deepEqual(problems.pageErrors, []);
        await page.close();
    });
    await t.test('removed while the program runs', async () => {
        const { page, problems } = await openPage();
        await shows(page, intro, 'the intro picture');
        await page.evaluate(() => Module.FS.unlink('menu.bmp'));
        await page.keyboard.press('Space');
        await errorsReach(problems, 1);
        assert.equal(problems.errors.length, 1);
        assert.match(problems.errors[0], missingMessage('menu.bmp'));
        await shows(page, notice('menu.bmp', problems.errors[0]), 'why menu.bmp is missing');
        await page.keyboard.press('Escape');
        await shows(page, intro, 'the intro picture');
        assert.deepEqual(problems.pageErrors, []);
        await page.close();
    });
});

test('a game on the engine runs unchanged in the page too: the pause example', async () => {
    const { page, problems } = await openPage([], { served: pauseSite, title: 'Korvane pause example' });
    const canvas = page.locator('canvas');
    const first = await canvas.screenshot();
    await page.waitForTimeout(300);
    assert.notDeepEqual(await canvas.screenshot(), first, 'the box does not move');
    await page.keyboard.press('p');
    await page.waitForTimeout(300);
    const paused = await canvas.screenshot();
    await page.waitForTimeout(300);
    assert.deepEqual(await canvas.screenshot(), paused, 'the game goes on under the pause screen');
    await page.keyboard.press('p');
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => /exit status 0\b/.test(document.getElementById('status').textContent));
    assert.deepEqual(problems.pageErrors, []); // the browser's SDL notes on stderr that it reads the canvas back
    assert.equal(await page.locator('#output').textContent(), '', "SDL's own notes reached the page");
    await page.close();
});

// The paddle game's screens, told by the background at its top left corner,
// in 5/6/5 bits.
const backgrounds = { title: [30, 70, 40], playing: [10, 10, 40], over: [80, 15, 20] };
async function corner(page) {
    const shot = path.join(out, 'paddle.png');
    await page.locator('canvas').screenshot({ path: shot });
    const seen = rgb565(shot);
    return [seen[0], seen[1], seen[2]];
}
async function showsBackground(page, name, seconds = 5) {
    const [r, g, b] = backgrounds[name];
    const expected = [r & 0xf8, g & 0xfc, b & 0xf8];
    let seen;
    for (const deadline = Date.now() + seconds * 1000; Date.now() < deadline;) {
        seen = await corner(page);
        if (seen.every((value, i) => value === expected[i])) return;
        await page.waitForTimeout(100);
    }
    assert.fail(`the paddle game does not show its ${name} screen: the corner is ${seen}, expected ${expected}`);
}

test('a game of another size, on a page of its own, is shown whole with square pixels: the paddle example', async () => {
    // Its TITLE names the page until the game sets its caption.
    assert.match(fs.readFileSync(path.join(paddleSite, 'index.html'), 'utf8'), /<title>Paddle, loading<\/title>/);
    const { page, problems } = await openPage([], { served: paddleSite, title: 'Korvane paddle example' });
    const canvas = page.locator('canvas');
    assert.equal(await canvas.getAttribute('data-own-page'), 'yes', 'the game\'s own page was not used');
    assert.deepEqual(await canvas.evaluate(c => [c.width, c.height]), [400, 300], 'the canvas is not the game\'s size');
    let box = await canvas.boundingBox();
    assert.deepEqual([box.width, box.height], [400, 300], 'at one canvas pixel a screen pixel where it fits once');
    await showsBackground(page, 'title');
    await page.keyboard.press('Space');
    await showsBackground(page, 'playing');
    // The pause overlay shows the game's last frame dimmed, and the game stands still under it.
    await page.keyboard.press('p');
    await page.waitForTimeout(300);
    const paused = await canvas.screenshot();
    const [, , blue] = await corner(page);
    assert.ok(blue > 0 && blue < 40, `paused, the game should show dimmed (blue ${blue})`);
    await page.waitForTimeout(300);
    assert.deepEqual(await canvas.screenshot(), paused, 'the game goes on under the pause screen');
    await page.keyboard.press('p');
    await showsBackground(page, 'playing');
    await showsBackground(page, 'over'); // the ball, unreturned, ends the game
    // A larger window: twice the size, still 4:3.
    await page.setViewportSize({ width: 1000, height: 800 });
    await page.waitForFunction(() => document.getElementById('canvas').style.width === '800px');
    box = await canvas.boundingBox();
    assert.deepEqual([box.width, box.height], [800, 600]);
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => document.documentElement.dataset.exitStatus === '0');
    assert.deepEqual(problems.pageErrors, []);
    await page.close();
});

const exitedWith = (page, status) => page.waitForFunction(
    expected => new RegExp(`exit status ${expected}\\b`).test(document.getElementById('status').textContent), status);

test('a game reading held keys runs in the page: the engine guide\'s game', async () => {
    const { page, problems } = await openPage([], { served: guideSite, title: 'Guide game' });
    const canvas = page.locator('canvas');
    await page.waitForTimeout(300);
    const still = await canvas.screenshot();
    await page.waitForTimeout(300);
    assert.deepEqual(await canvas.screenshot(), still, 'the box moves with no key held');
    await page.keyboard.down('ArrowRight');
    await page.waitForTimeout(500);
    await page.keyboard.up('ArrowRight');
    const moved = await canvas.screenshot();
    assert.notDeepEqual(moved, still, 'holding ArrowRight did not move the box');
    await page.waitForTimeout(300);
    assert.deepEqual(await canvas.screenshot(), moved, 'the box goes on moving once the key is up');
    await page.keyboard.press('Escape');
    await exitedWith(page, 0);
    assert.match(await page.locator('#output').textContent(), /^You played \d+\.\d seconds\.\n$/);
    assert.deepEqual(problems, { errors: [], pageErrors: [] });
    await page.close();
});

test('the SDL 1.2 calls the browser build lists work there', async () => {
    const { page, problems } = await openPage([], { served: callsSite, title: 'SDL calls' }); // the page's TITLE
    await exitedWith(page, 0).catch(async () => {
        throw new Error(`the calls did not all work; the page says: ${await page.locator('body').innerText()}`);
    });
    assert.match(await page.locator('#output').textContent(), /^sdl calls: \d+ checked, 0 failed\n$/);
    assert.deepEqual(problems.pageErrors, []);
    await page.close();
});

test('every picture of the picture table, and those ImageMagick makes, shows there as everywhere', async () => {
    const { page, problems } = await openPage([], { served: picturesSite, title: 'Picture table' });
    await exitedWith(page, 0).catch(async () => {
        throw new Error(`pictures differ; the page says: ${await page.locator('body').innerText()}`);
    });
    assert.match(await page.locator('#output').textContent(), /^pictures: [1-9]\d+ compared \([1-9]\d* made by ImageMagick\), 0 differ\n$/);
    assert.deepEqual(problems.pageErrors, []);
    await page.close();
});
