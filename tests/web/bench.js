// The web build against the desktop build on this machine: load time to the menu, the game
// scene's frame work and drawing at a phone's size, the page's download size, and the herd
// workload's frame. Prints one table; run from the project's root after scripts/build-web and
// scripts/build:
//
//   node tests/web/bench.js [--seconds 30] [--rounds 2]
'use strict';
const {execFileSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const {launchBrowser, openGame, waitFor} = require('./phone');

const root = path.join(__dirname, '..', '..');
const args = process.argv.slice(2);
const opt = (name, def) => (args.includes(name) ? Number(args[args.indexOf(name) + 1]) : def);
const seconds = opt('--seconds', 30);
const rounds = opt('--rounds', 2);
const phone = {width: 844, height: 390, scale: 3};
const px = {w: phone.width * phone.scale, h: phone.height * phone.scale};

function downloadSizes() {
  const dir = path.join(root, 'build-web');
  let raw = 0, gz = 0;
  for (const f of ['index.html', 'birdlands.js', 'birdlands.wasm', 'birdlands.data']) {
    const body = fs.readFileSync(path.join(dir, f));
    raw += body.length;
    gz += zlib.gzipSync(body, {level: 9}).length;
  }
  return {raw, gz};
}

// The game scene played for `seconds` of the demo's input, in the browser.
async function webRound(browser, server) {
  const context = await browser.createBrowserContext();
  const t0 = Date.now();
  const menu = await openGame(context, server, phone);
  await waitFor(menu, (r) => r && r.frames >= 1, 'the menu');
  const loadMs = await menu.evaluate(() => birdlands.firstFrameMs);
  await menu.close();
  const page = await openGame(context, server, phone,
                              {args: `--scene game --input /assets/demo.input --seconds ${seconds}`});
  await page.waitForFunction(() => birdlands.exitCode !== null, {timeout: 30 * 60000, polling: 500});
  const r = await page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._birdlands_report())));
  await context.close();
  return {loadMs, wallMs: Date.now() - t0, sim: r.sim, render: r.render};
}

// The same on the desktop build, in an X window of the same pixel size.
function desktopRound() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'bl-bench-'));
  const report = path.join(dir, 'report.json');
  const t0 = Date.now();
  execFileSync('xvfb-run', ['-a', '-s', `-screen 0 ${px.w}x${px.h}x24`, path.join(root, 'build', 'birdlands'),
                            '--scene', 'game', '--input', path.join(root, 'assets', 'demo.input'),
                            '--seconds', String(seconds), '--width', String(px.w), '--height', String(px.h),
                            '--save-dir', dir, '--report', report], {stdio: 'ignore'});
  const r = JSON.parse(fs.readFileSync(report, 'utf8'));
  // The desktop's load to the menu: the first scene and its first frame, with the window.
  const menu = path.join(dir, 'menu.json');
  const m0 = Date.now();
  execFileSync('xvfb-run', ['-a', '-s', `-screen 0 ${px.w}x${px.h}x24`, path.join(root, 'build', 'birdlands'),
                            '--frames', '1', '--width', String(px.w), '--height', String(px.h),
                            '--save-dir', dir, '--report', menu], {stdio: 'ignore'});
  const loadMs = Date.now() - m0;
  fs.rmSync(dir, {recursive: true, force: true});
  return {loadMs, wallMs: Date.now() - t0, sim: r.sim, render: r.render};
}

function median(xs) {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
}

(async () => {
  const {browser, server, close} = await launchBrowser(path.join(root, 'build-web'));
  const web = [], desk = [];
  try {
    // Interleaved, so that the shared machine's load falls on both alike.
    for (let i = 0; i < rounds; ++i) {
      web.push(await webRound(browser, server));
      desk.push(desktopRound());
    }
  } finally {
    await close();
  }
  const size = downloadSizes();
  const row = (name, f, unit) => {
    const w = median(web.map(f)), d = median(desk.map(f));
    console.log(`${name.padEnd(34)} ${w.toFixed(2).padStart(9)} ${d.toFixed(2).padStart(9)} ${unit.padEnd(3)} ${(w / d).toFixed(2)}x`);
  };
  console.log(`game scene, ${seconds} s of assets/demo.input, ${px.w}x${px.h} pixels, medians of ${rounds}`);
  console.log(`${''.padEnd(34)} ${'web'.padStart(9)} ${'desktop'.padStart(9)}     web/desktop`);
  row('load to the first menu frame', (r) => r.loadMs, 'ms');
  row('engine frame work (sim.frameMs)', (r) => r.sim.frameMs, 'ms');
  row('frame work + drawing (busyMs)', (r) => r.render.busyMs, 'ms');
  row('95th percentile of that', (r) => r.render.busyP95Ms, 'ms');
  row('frame period (frameMs)', (r) => r.render.frameMs, 'ms');
  console.log(`renderers: web ${web[0].render.glRenderer}, desktop ${desk[0].render.glRenderer}`);
  console.log(`download: ${(size.raw / 1e6).toFixed(2)} MB raw, ${(size.gz / 1e6).toFixed(2)} MB gzip`);
})().catch((e) => {
  console.error(e.stack || e);
  process.exit(1);
});
