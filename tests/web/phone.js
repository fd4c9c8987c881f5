// A phone's browser for the web tests and the benchmark: Debian's Chromium, headless, WebGL 2
// through SwiftShader, a touch screen at device scale 3, and the page served from build-web/.
'use strict';
const fs = require('fs');
const puppeteer = require('puppeteer-core');
const {serve} = require('./serve');

const chromium = process.env.CHROMIUM || '/usr/bin/chromium';

async function launchBrowser(buildDir) {
  if (!fs.existsSync(`${buildDir}/index.html`)) throw new Error(`no page in ${buildDir}: run scripts/build-web`);
  const server = await serve(buildDir, 0, '127.0.0.1');
  const flags = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required',
                 '--disable-background-timer-throttling', '--disable-renderer-backgrounding'];
  // Chromium's sandbox refuses to start as root; a user keeps it.
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: chromium, headless: true, args: flags,
                                          protocolTimeout: 300000});
  return {
    browser,
    server,
    close: async () => {
      await browser.close();
      server.close();
    },
  };
}

// A page of the game at the phone's size; `refuseStorage` makes the browser's IndexedDB throw,
// as a private window may; `touch: false` makes it a screen without touch; `page` is one to use. `args` go to the game (`?args=`).
async function openGame(context, server, phone, options = {}) {
  const page = options.page || await context.newPage();
  page.on('pageerror', (e) => console.error(`    page error: ${e.message}`));
  page.on('console', (m) => {
    if (m.type() === 'error' && !/favicon/.test(m.location().url || '')) console.error(`    console: ${m.text()}`);
  });
  await page.setViewport({width: phone.width, height: phone.height, deviceScaleFactor: phone.scale || 3,
                          isMobile: options.touch !== false, hasTouch: options.touch !== false});
  if (options.refuseStorage) {
    await page.evaluateOnNewDocument(() => {
      Object.defineProperty(window, 'indexedDB', {
        get() { throw new DOMException('storage is off in this window', 'SecurityError'); },
      });
    });
  }
  const query = options.args ? `?args=${encodeURIComponent(options.args)}` : '';
  await page.goto(`http://127.0.0.1:${server.address().port}/${query}`);
  return page;
}

// Polls the report (node side) until `check(report)` holds; fails naming `what`.
async function waitFor(page, check, what, timeout = 120000) {
  const until = Date.now() + timeout;
  let last = null;
  for (;;) {
    last = await page.evaluate(() => birdlands.report());
    const exit = await page.evaluate(() => birdlands.exitCode);
    if (exit !== null && exit !== 0) throw new Error(`the game stopped with exit code ${exit} waiting for ${what}`);
    const ok = await check(last);
    if (ok) return ok === true ? last : ok;
    if (Date.now() > until) throw new Error(`timed out waiting for ${what}; last report: ${JSON.stringify(last)}`);
    await new Promise((r) => setTimeout(r, 150));
  }
}

// The first enabled widget of that name (or kind), once it is on screen.
async function widget(page, name, kind = 'button', timeout = 60000) {
  const until = Date.now() + timeout;
  for (;;) {
    const list = await page.evaluate(() => birdlands.widgets());
    const w = list.find((x) => (name ? x.name === name : x.kind === kind) && x.enabled);
    if (w) return w;
    if (Date.now() > until) {
      throw new Error(`no ${name || kind} on screen; there are ${list.map((x) => x.name).join(', ')}`);
    }
    await new Promise((r) => setTimeout(r, 150));
  }
}

function centre(w) {
  return {x: w.x + w.w / 2, y: w.y + w.h / 2};
}

// A finger down and up on the widget, held over a few frames as a thumb is.
async function tap(page, w) {
  const c = centre(w);
  const finger = await page.touchscreen.touchStart(c.x, c.y);
  await new Promise((r) => setTimeout(r, 250));
  await finger.end();
  await new Promise((r) => setTimeout(r, 250));
}

const pngUrl = (file) => `data:image/png;base64,${fs.readFileSync(file).toString('base64')}`;

// A blank page that decodes a PNG's data URL into its pixels: pixelsOf(url) gives an ImageData.
async function pixelPage(browser) {
  const scratch = await browser.newPage();
  await scratch.evaluate(() => {
    window.pixelsOf = async (src) => {
      const img = new Image();
      img.src = src;
      await img.decode();
      const c = document.createElement('canvas');
      c.width = img.width;
      c.height = img.height;
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      return g.getImageData(0, 0, c.width, c.height);
    };
  });
  return scratch;
}

// What a screenshot shows: shares of sky-blue and grass-green pixels, whether the sky sits above
// the ground (a horizon), the share of other colours in the middle of the screen (the bird, which
// the camera follows), and of other colours on the HUD's buttons.
async function pictureSummary(page, file) {
  const scratch = await pixelPage(page.browser());
  try {
    const buttons = (await page.evaluate(() => birdlands.widgets())).filter((w) => w.kind === 'button');
    const scale = await page.evaluate(() => window.devicePixelRatio);
    return await scratch.evaluate(async (src, buttons, scale) => {
      const c = await pixelsOf(src);
      const px = c.data;
      const kind = (i) => {
        const r = px[i], gr = px[i + 1], b = px[i + 2];
        if (b > 140 && b > r + 20 && b >= gr - 10) return 1;  // sky
        if (gr > r + 8 && gr > b + 15) return 2;              // grass
        return 0;
      };
      const step = 3;
      let sky = 0, ground = 0, all = 0, mid = 0, midAll = 0, hud = 0, hudAll = 0;
      const rows = [];
      for (let y = 0; y < c.height; y += step) {
        let rs = 0, rg = 0, rn = 0;
        for (let x = 0; x < c.width; x += step) {
          const k = kind((y * c.width + x) * 4);
          rn++; all++;
          if (k === 1) { sky++; rs++; }
          if (k === 2) { ground++; rg++; }
          if (Math.abs(x - c.width / 2) < c.width * 0.1 && Math.abs(y - c.height / 2) < c.height * 0.15) {
            midAll++;
            if (k === 0) mid++;
          }
        }
        rows.push({sky: rs / rn, ground: rg / rn});
      }
      for (const b of buttons)
        for (let y = Math.floor(b.y * scale); y < (b.y + b.h) * scale; y += step)
          for (let x = Math.floor(b.x * scale); x < (b.x + b.w) * scale; x += step) {
            if (x < 0 || y < 0 || x >= c.width || y >= c.height) continue;
            hudAll++;
            if (kind((y * c.width + x) * 4) === 0) hud++;
          }
      const firstSky = rows.findIndex((r) => r.sky > 0.5);
      let lastGround = -1;
      rows.forEach((r, i) => { if (r.ground > 0.5) lastGround = i; });
      return {sky: sky / all, ground: ground / all, horizon: firstSky >= 0 && lastGround > firstSky,
              birdish: midAll ? mid / midAll : 0, hud: hudAll ? hud / all : 0};
    }, pngUrl(file), buttons, scale);
  } finally {
    await scratch.close();
  }
}

// How far two PNGs of one size are apart: the mean difference of the colour channels (0 to 255)
// and the share of pixels with a channel more than 48 off.
async function pictureDifference(page, fileA, fileB) {
  const scratch = await pixelPage(page.browser());
  try {
    return await scratch.evaluate(async (a, b) => {
      const [x, y] = [await pixelsOf(a), await pixelsOf(b)];
      if (x.width !== y.width || x.height !== y.height)
        return {sameSize: false, a: [x.width, x.height], b: [y.width, y.height], mean: 255, far: 1};
      let sum = 0, far = 0;
      for (let i = 0; i < x.data.length; i += 4) {
        let worst = 0;
        for (let k = 0; k < 3; ++k) {
          const d = Math.abs(x.data[i + k] - y.data[i + k]);
          sum += d;
          worst = Math.max(worst, d);
        }
        if (worst > 48) far++;
      }
      const n = x.data.length / 4;
      return {sameSize: true, mean: sum / (3 * n), far: far / n};
    }, pngUrl(fileA), pngUrl(fileB));
  } finally {
    await scratch.close();
  }
}

module.exports = {launchBrowser, openGame, waitFor, widget, tap, centre, pictureSummary, pictureDifference};
