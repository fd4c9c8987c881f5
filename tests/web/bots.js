// The herd-bot workload (N foxes wandering round a circling player, the peer benchmark's scene
// from gen_bots.py) in the browser against the desktop build on the same machine: both headless,
// the same scene and frame count, ms of engine work per frame (the report's sim.frameMs, which
// leaves out the scene's load). Rounds interleave web and desktop; medians are printed.
//
//   node tests/web/bots.js [--n 400] [--frames 800] [--rounds 3] [--desktop build/birdlands]
//                          [--gen /work/shared/peers/birdlands-bots/gen_bots.py]
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const {execFileSync} = require('child_process');
const {launchBrowser, openGame, waitFor} = require('./phone');

const root = path.join(__dirname, '..', '..');
const args = process.argv.slice(2);
const opt = (name, def) => (args.includes(name) ? args[args.indexOf(name) + 1] : def);
const n = Number(opt('--n', 400));
const frames = Number(opt('--frames', 800));
const rounds = Number(opt('--rounds', 3));
const desktop = opt('--desktop', path.join(root, 'build', 'birdlands'));
const gen = opt('--gen', process.env.BOTS_GEN || '/work/shared/peers/birdlands-bots/gen_bots.py');
const buildDir = opt('--build', path.join(root, 'build-web'));

const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];

// The scene is written into a copy of the content, and into the page's file system before the
// game starts.
function makeScene() {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'bl-bots-'));
  fs.cpSync(path.join(root, 'assets'), path.join(work, 'assets'), {recursive: true});
  execFileSync('python3', [gen, path.join(work, 'assets'), String(n)], {stdio: ['ignore', 'ignore', 'inherit']});
  return {work, name: `bots${n}`, text: fs.readFileSync(path.join(work, 'assets', 'scenes', `bots${n}.json`), 'utf8')};
}

async function webRun(browser, server, scene) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.evaluateOnNewDocument((file, text) => {
    let module;
    Object.defineProperty(window, 'Module', {
      configurable: true,
      get: () => module,
      set: (m) => {
        m.preRun = [() => FS.writeFile(file, text)].concat(m.preRun || []);
        module = m;
      },
    });
  }, `/assets/scenes/${scene.name}.json`, scene.text);
  await openGame(context, server, {width: 320, height: 180, scale: 1},
                 {args: `--headless --scene ${scene.name} --frames ${frames + 1}`, touch: false, page});
  await waitFor(page, async () => (await page.evaluate(() => birdlands.exitCode)) !== null, 'the run to end', 600000);
  const report = await page.evaluate(() => birdlands.report());
  await context.close();
  return report;
}

function desktopRun(scene) {
  const file = path.join(scene.work, 'report.json');
  const save = fs.mkdtempSync(path.join(scene.work, 'save-'));
  execFileSync(desktop, ['--headless', '--assets', path.join(scene.work, 'assets'), '--scene', scene.name, '--frames',
                         String(frames + 1), '--save-dir', save, '--report', file], {stdio: 'ignore'});
  return JSON.parse(fs.readFileSync(file, 'utf8'));
}

(async () => {
  const scene = makeScene();
  const {browser, server, close} = await launchBrowser(buildDir);
  const web = [], desk = [];
  try {
    for (let r = 0; r < rounds; ++r) {
      const w = await webRun(browser, server, scene);
      const d = desktopRun(scene);
      web.push(w.sim.frameMs);
      desk.push(d.sim.frameMs);
      console.log(`round ${r + 1}: web ${w.sim.frameMs} ms/frame (${w.sim.frames} frames of ${w.scene}), ` +
                  `desktop ${d.sim.frameMs} ms/frame (${d.sim.frames} frames)`);
    }
  } finally {
    await close();
    fs.rmSync(scene.work, {recursive: true, force: true});
  }
  const mw = median(web), md = median(desk);
  console.log(`N=${n}, ${frames} frames, medians of ${rounds}: web ${mw} ms/frame, desktop ${md} ms/frame, ` +
              `web / desktop ${(mw / md).toFixed(2)}`);
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
