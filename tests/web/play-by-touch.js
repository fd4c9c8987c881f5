// Plays the web build by touch in headless Chromium with a phone's screen, as a new player
// would: the menu, LEVELS, level 1, the tutorial closed, a thumb on the stick, a second finger
// on FLY, the picture, and the coins still there after a reload. Then once more with the
// browser refusing storage. Screenshots go to build-web/test-shots/.
//
// With --desktop BINARY it first compares a fixed-step picture of the showcase scene with the
// desktop build's.
//
//   node tests/web/play-by-touch.js [--build DIR] [--desktop build/birdlands]
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const {execFileSync} = require('child_process');
const os = require('os');
const {launchBrowser, openGame, waitFor, widget, tap, centre, pictureSummary, pictureDifference} = require('./phone');

const root = path.join(__dirname, '..', '..');
const args = process.argv.slice(2);
const buildDir = args.includes('--build') ? args[args.indexOf('--build') + 1] : path.join(root, 'build-web');
const shots = path.join(buildDir, 'test-shots');
const desktop = args.includes('--desktop') ? args[args.indexOf('--desktop') + 1] : null;

const phones = [
  {name: 'landscape', width: 844, height: 390},
  {name: 'portrait', width: 390, height: 844},
];

function step(text) {
  console.log(`  ${text}`);
}

async function shot(page, name) {
  const file = path.join(shots, `${name}.png`);
  await page.screenshot({path: file});
  return file;
}

function distance(a, b) {
  return Math.hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

// Every button is inside the screen, and a finger presses each enabled one in at least 48 x 48
// CSS pixels (its touch area, which may be larger than the button drawn); the smallest are told.
function checkButtons(list, phone, where) {
  let drawn = null, touch = null;
  for (const w of list.filter((w) => w.kind === 'button')) {
    assert(w.x >= -1 && w.y >= -1 && w.x + w.w <= phone.width + 1 && w.y + w.h <= phone.height + 1,
           `${phone.name} ${where}: ${w.name} leaves the screen`);
    if (!w.enabled) continue;
    const side = Math.min(w.touch.w, w.touch.h);
    assert(side >= 47.5, `${phone.name} ${where}: ${w.name} is pressed in ${w.touch.w.toFixed(1)} x ${w.touch.h.toFixed(1)} CSS px`);
    if (!drawn || Math.min(w.w, w.h) < Math.min(drawn.w, drawn.h)) drawn = w;
    if (!touch || side < Math.min(touch.touch.w, touch.touch.h)) touch = w;
  }
  if (drawn)
    step(`(on the ${where}: smallest button drawn ${drawn.name}, ${Math.min(drawn.w, drawn.h).toFixed(0)} CSS px; ` +
         `smallest touch area ${touch.name}, ${Math.min(touch.touch.w, touch.touch.h).toFixed(0)} CSS px)`);
}

async function playOnce(browser, server, phone) {
  console.log(`${phone.name} ${phone.width}x${phone.height}:`);
  const context = await browser.createBrowserContext();
  const page = await openGame(context, server, phone);

  step('the menu shows');
  let report = await waitFor(page, (r) => r && r.scene === 'menu' && r.frames >= 2, 'the menu');
  await shot(page, `${phone.name}-menu`);
  checkButtons(await page.evaluate(() => birdlands.widgets()), phone, 'menu');

  // (Headless Chromium lets sound start before a gesture; a phone's browser holds it till the tap.)
  const sound = () => page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);

  step('a rewarded video in the menu pays 100 coins, and the first tap starts the sound');
  const coinsBefore = report.progress.coins;
  // The advert is ready a few seconds after the start.
  await waitFor(page, (r) => r.seconds > 4, 'the advert to be ready');
  await tap(page, await widget(page, 'btnShowRewardedVideo'));
  await waitFor(page, (r) => r.progress.coins >= coinsBefore + 100, 'the video\'s coins', 60000);
  assert.strictEqual(await sound(), 'running');
  assert.strictEqual(await page.evaluate(() => birdlands.fullscreenAsked), true, 'the first tap asked for the full screen');

  step('LEVELS, then level 1, opens the game');
  await tap(page, await widget(page, 'btnLevels'));
  const level1 = await widget(page, 'btnLoadLevel_1');
  checkButtons(await page.evaluate(() => birdlands.widgets()), phone, 'level page');
  await shot(page, `${phone.name}-levels`);
  await tap(page, level1);
  report = await waitFor(page, (r) => r && r.scene === 'game' && r.player, 'the game scene');

  step('a tap closes the tutorial');
  await widget(page, 'btnSaveTutor');
  await shot(page, `${phone.name}-tutorial`);
  await tap(page, await widget(page, 'btnSaveTutor'));
  await waitFor(page, async () => !(await page.evaluate(() => birdlands.widgets()))
    .some((w) => w.name === 'btnSaveTutor'), 'the tutorial to close', 30000);
  report = await waitFor(page, (r) => r.state === 'Play' && r.timeScale > 0, 'play');
  checkButtons((await page.evaluate(() => birdlands.widgets())), phone, 'game');
  await shot(page, `${phone.name}-game`);

  step('a thumb on the stick walks the bird');
  const start = report.player.position;
  const stick = await widget(page, null, 'joystick');
  const thumbAt = {x: phone.width * 0.15, y: phone.height * 0.75};
  const thumb = await page.touchscreen.touchStart(thumbAt.x, thumbAt.y);
  for (let i = 1; i <= 5; ++i) await thumb.move(thumbAt.x, thumbAt.y - (i * stick.h) / 8);
  report = await waitFor(page, (r) => distance(r.player.position, start) > 2, 'the bird to walk', 60000);
  assert.strictEqual(report.player.mode, 'Ground');

  step('a second finger taps FLY while the thumb holds the stick');
  const fly = await widget(page, 'btnFly');
  const finger = await page.touchscreen.touchStart(...Object.values(centre(fly)));
  await finger.end();
  report = await waitFor(page, (r) => r.player.mode === 'Bird', 'the bird to fly', 60000);
  await thumb.move(thumbAt.x + 2, thumbAt.y - stick.h / 2);
  await new Promise((r) => setTimeout(r, 1500));
  const flying = await shot(page, `${phone.name}-flying`);
  await thumb.end();

  step('the picture shows sky, ground, the bird and the HUD');
  const picture = await pictureSummary(page, flying);
  assert(picture.sky > 0.05, `too little sky: ${JSON.stringify(picture)}`);
  assert(picture.ground > 0.05, `too little ground: ${JSON.stringify(picture)}`);
  assert(picture.horizon, `no horizon between sky above and ground below: ${JSON.stringify(picture)}`);
  assert(picture.birdish > 0.002, `nothing but sky and ground in the middle: ${JSON.stringify(picture)}`);
  assert(picture.hud > 0.01, `no HUD drawn: ${JSON.stringify(picture)}`);

  step('the shop and the skill points open and close by taps');
  for (const [open, close] of [['btnOpenShop_UpdateAll', 'btnHide_screenShop'], ['btnShow_screenSkills', 'btnHide_screenSkills']]) {
    await tap(page, await widget(page, open));
    const closeButton = await widget(page, close);
    checkButtons(await page.evaluate(() => birdlands.widgets()), phone, open.replace(/^btn(OpenShop_|Show_)/, ''));
    await shot(page, `${phone.name}-${close.replace('btnHide_', '')}`);
    await tap(page, closeButton);
    await waitFor(page, async () => !(await page.evaluate(() => birdlands.widgets())).some((w) => w.name === close),
                  `${close} to close`, 30000);
  }

  step('the skins screen: a finger dragged over the colour picker moves its marker');
  await tap(page, await widget(page, 'btnShow_screenSkins'));
  const picker = await widget(page, null, 'picker');
  checkButtons(await page.evaluate(() => birdlands.widgets()), phone, 'skins screen');
  const from = {x: picker.x + picker.w * 0.2, y: picker.y + picker.h * 0.5};
  const to = {x: picker.x + picker.w * 0.8, y: picker.y + picker.h * 0.3};
  const drag = await page.touchscreen.touchStart(from.x, from.y);
  for (let i = 1; i <= 6; ++i) {
    await drag.move(from.x + ((to.x - from.x) * i) / 6, from.y + ((to.y - from.y) * i) / 6);
    await new Promise((r) => setTimeout(r, 60));
  }
  await new Promise((r) => setTimeout(r, 300));
  const moved = await widget(page, null, 'picker');
  await shot(page, `${phone.name}-skins`);
  await drag.end();
  assert(Math.abs(moved.marker[0] - 0.8) < 0.05 && Math.abs(moved.marker[1] - 0.3) < 0.05,
         `the marker is at ${moved.marker}, not under the finger at [0.8, 0.3]`);
  await tap(page, await widget(page, 'btnHide_screenSkins'));
  await waitFor(page, async () => !(await page.evaluate(() => birdlands.widgets())).some((w) => w.kind === 'picker'),
                'the skins screen to close', 30000);

  step('a hidden tab stands still and saves; shown again it plays on');
  const synced = await page.evaluate(() => birdlands.savesSynced);
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', {configurable: true, get: () => h});
    Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => (h ? 'hidden' : 'visible')});
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  report = await waitFor(page, async (r) => (await page.evaluate(() => birdlands.savesSynced)) > synced && r,
                         'the save of a hidden tab', 30000);
  // The window hears of it at its next frame.
  const hiddenAt = report.frames;
  report = await waitFor(page, (r) => r.frames > hiddenAt + 2 && r, 'frames while hidden', 30000);
  const frozenAt = report.seconds;
  const framesThen = report.frames;
  report = await waitFor(page, (r) => r.frames > framesThen + 5 && r, 'frames while hidden', 30000);
  assert.strictEqual(report.seconds, frozenAt, 'the game ran on in a hidden tab');
  await setHidden(false);
  await waitFor(page, (r) => r.seconds > frozenAt, 'the game to go on', 30000);

  step('after a reload the coins are still there');
  const coins = (await page.evaluate(() => birdlands.report())).progress.coins;
  assert(coins >= coinsBefore + 100, `coins ${coins}`);
  await page.reload();
  report = await waitFor(page, (r) => r && r.scene === 'menu' && r.frames >= 2, 'the menu after the reload');
  assert(report.progress.coins >= coinsBefore + 100,
         `after the reload the menu has ${report.progress.coins} coins, not the ${coinsBefore + 100} earned`);
  assert.strictEqual(await page.evaluate(() => birdlands.storageRefused), false);
  await context.close();
}

// The same scene, frames and pixel size on both builds: the pictures differ only by the two
// software rasterisers' rounding (llvmpipe on the desktop, SwiftShader in the browser).
async function sameShowcase(browser, server) {
  const phone = {name: 'showcase', width: 844, height: 390};
  console.log('the showcase scene, web against desktop:');
  const frames = 40;
  const context = await browser.createBrowserContext();
  // Without touch, as the desktop: a touch screen of a phone's size lays the HUD out for a phone.
  const page = await openGame(context, server, phone, {args: `--scene showcase --fixed-step --frames ${frames}`, touch: false});
  await page.waitForFunction(() => birdlands.exitCode !== null, {timeout: 300000, polling: 200});
  assert.strictEqual(await page.evaluate(() => birdlands.exitCode), 0);
  const web = await shot(page, 'showcase-web');
  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'bl-showcase-'));
  const desk = path.join(shots, 'showcase-desktop.png');
  execFileSync(desktop, ['--scene', 'showcase', '--fixed-step', '--frames', String(frames), '--width', '2532',
                         '--height', '1170', '--save-dir', tmp, '--screenshot', desk],
               {stdio: 'inherit', env: {...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy'}});
  fs.rmSync(tmp, {recursive: true, force: true});
  const diff = await pictureDifference(page, web, desk);
  step(`mean difference ${diff.mean.toFixed(2)} of 255, ${(diff.far * 100).toFixed(2)} % of pixels off by more than 48`);
  assert(diff.sameSize, `the pictures differ in size: ${JSON.stringify(diff)}`);
  assert(diff.mean < 6 && diff.far < 0.03, `the web picture is not the desktop's: ${JSON.stringify(diff)}`);
  await context.close();
}

async function playWithoutStorage(browser, server, phone) {
  console.log(`${phone.name}, storage refused:`);
  const context = await browser.createBrowserContext();
  const page = await openGame(context, server, phone, {refuseStorage: true});
  step('the menu shows and says once that progress will not be kept');
  await waitFor(page, (r) => r && r.scene === 'menu' && r.frames >= 2, 'the menu');
  assert.strictEqual(await page.evaluate(() => birdlands.storageRefused), true);
  const notice = await page.evaluate(() => document.getElementById('notice').textContent);
  assert.match(notice, /progress will not be kept/);
  step('the game still plays, and saving says nothing more');
  await tap(page, await widget(page, 'btnLevels'));
  const level1 = await widget(page, 'btnLoadLevel_1');
  checkButtons(await page.evaluate(() => birdlands.widgets()), phone, 'level page');
  await shot(page, `${phone.name}-levels`);
  await tap(page, level1);
  await waitFor(page, (r) => r && r.scene === 'game' && r.player, 'the game scene');
  await tap(page, await widget(page, 'btnSaveTutor'));
  await waitFor(page, (r) => r.state === 'Play' && r.timeScale > 0, 'play');
  assert.strictEqual(await page.evaluate(() => birdlands.noticeShown), 1);
  assert.strictEqual(await page.evaluate(() => birdlands.exitCode), null);
  await context.close();
}

(async () => {
  fs.mkdirSync(shots, {recursive: true});
  const {browser, server, close} = await launchBrowser(buildDir);
  try {
    if (desktop) await sameShowcase(browser, server);
    for (const phone of phones) await playOnce(browser, server, phone);
    await playWithoutStorage(browser, server, phones[0]);
    console.log(`web test passed; screenshots in ${shots}`);
  } finally {
    await close();
  }
})().catch((e) => {
  console.error(`web test FAILED: ${e.stack || e}`);
  process.exit(1);
});
