// The web page played in headless Chromium, as a child on a school tablet would: it loads, shows the start
// menu as the desktop draws it, is clicked into a quiz, answers a question by touch, keeps the browser's
// back gesture in the game, and starts again without a network. Prints the page's figures on the way.
//
// Usage: node tests/web/page_test.mjs   (after `make web`; `make test-web` does both)
// Settings: CHROMIUM (the browser; else chromium on PATH), TIGA_DESKTOP (the desktop tiga for the
// reference picture; else build/dev/tiga or build/release/tiga), TIGA_WEB_SHOTS (where the pictures go).
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import { chromium } from 'playwright-core';
import { PNG } from 'pngjs';
import { serve } from '../../scripts/serve_web.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const page_dir = join(root, 'build/web');
const shots = process.env.TIGA_WEB_SHOTS || join(root, 'build/web-test');
const viewport = { width: 1280, height: 720 };
const canvasSize = { width: 1920, height: 1080 };  // the game's reference canvas (platform/canvas.h)

let failures = 0;
function check(ok, what, detail = '') {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ': ' + detail : ''}`);
  if (!ok) failures++;
}

function findOnPath(names) {
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of names) if (dir && existsSync(join(dir, name))) return join(dir, name);
  }
  return null;
}

function desktopTiga() {
  if (process.env.TIGA_DESKTOP) return process.env.TIGA_DESKTOP;
  return ['build/dev/tiga', 'build/release/tiga'].map((p) => join(root, p)).find(existsSync);
}

// Where the game's objects are on the canvas, from the scenario runner of the wasm build itself: the
// same scenes, the same layout, no coordinates written down here. With the same seed the runner and the
// page shuffle alike, so the runner also tells which question the page will ask first.
function runScenario(lines, seed) {
  const run = join(tmpdir(), `tiga-locate-${process.pid}.run`);
  writeFileSync(run, lines.join('\n') + '\n');
  let out;
  try {
    out = execFileSync('node', ['--no-experimental-fetch', join(root, 'build/wasm/tiga.js'), 'run', run,
      '--prefs', '', '--content', join(root, 'content'), '--scene', 'CS_StartMenu', '--seed', String(seed)], { encoding: 'utf8' });
  } finally {
    rmSync(run, { force: true });
  }
  const where = {};
  const n = '(-?[0-9.e+-]+)';
  for (const m of out.matchAll(new RegExp(`^(\\S+): ${n} ${n} ${n} ${n}$`, 'gm'))) where[m[1]] = { x: +m[2], y: +m[3] };
  const question = (out.match(/^QuestionPanel: .*\n  Text: Text "(.*)"$/m) || [])[1];
  const spoken = /^  AudioImage: /m.test(out);
  return { where, question: question && question.replace(/\\"/g, '"'), spoken };
}

// Canvas points (y up) to page pixels, through the letterbox the game fits its canvas into.
function toPage(point) {
  const scale = Math.min(viewport.width / canvasSize.width, viewport.height / canvasSize.height);
  const x0 = (viewport.width - canvasSize.width * scale) / 2, y0 = (viewport.height - canvasSize.height * scale) / 2;
  return { x: x0 + point.x * scale, y: y0 + (canvasSize.height - point.y) * scale };
}

// How far two pictures of the same size are apart: the mean difference of a channel (0 to 255), and the
// share of pixels where some channel is off by more than 48.
function compare(a, b) {
  if (a.width !== b.width || a.height !== b.height) return { mean: 255, share: 1 };
  let sum = 0, off = 0;
  for (let i = 0; i < a.data.length; i += 4) {
    let worst = 0;
    for (let c = 0; c < 3; c++) {
      const d = Math.abs(a.data[i + c] - b.data[i + c]);
      sum += d;
      worst = Math.max(worst, d);
    }
    if (worst > 48) off++;
  }
  const pixels = a.width * a.height;
  return { mean: sum / (pixels * 3), share: off / pixels };
}

function crop(picture, r) {
  const out = new PNG({ width: r.width, height: r.height });
  PNG.bitblt(picture, out, r.x, r.y, r.width, r.height, 0, 0);
  return out;
}

// The memory of the page's renderer (the browser's renderer process with the most memory of its own):
// resident in all, and the part that is its own rather than shared libraries.
async function pageMemoryMiB(browser) {
  try {
    const cdp = await browser.newBrowserCDPSession();
    const { processInfo } = await cdp.send('SystemInfo.getProcessInfo');
    let best = null;
    for (const p of processInfo.filter((p) => p.type === 'renderer')) {
      const status = readFileSync(`/proc/${p.id}/status`, 'utf8');
      const kib = (key) => Number((status.match(new RegExp(`^${key}:\\s+(\\d+)`, 'm')) || [0, 0])[1]);
      const m = { resident: kib('VmRSS') / 1024, own: kib('RssAnon') / 1024 };
      if (!best || m.own > best.own) best = m;
    }
    return best;
  } catch {
    return null;
  }
}

async function firstFrameMs(page) {
  return page.evaluate(() => new Promise((done) => {
    const look = () => {
      const c = document.getElementById('canvas');
      const ctx = c.width > 0 ? c.getContext('2d') : null;
      if (ctx && ctx.getImageData(c.width >> 1, c.height >> 1, 1, 1).data[3] !== 0) done(performance.now());
      else requestAnimationFrame(look);
    };
    look();
  }));
}

async function canvasPicture(page, file) {
  const png = await page.locator('#canvas').screenshot({ path: file });
  return PNG.sync.read(png);
}

async function main() {
  mkdirSync(shots, { recursive: true });
  for (const f of ['index.html', 'index.js', 'index.wasm', 'index.data', 'service-worker.js'])
    if (!existsSync(join(page_dir, f))) throw new Error(`${join(page_dir, f)} is missing: run make web first`);

  const sizes = ['index.wasm', 'index.js', 'index.data', 'index.html'].map((f) => [f, gzipSync(readFileSync(join(page_dir, f)), { level: 9 }).length]);
  const total = sizes.reduce((s, [, n]) => s + n, 0);
  console.log(`figure download, gzipped: ${(total / 1e6).toFixed(2)} MB (${sizes.map(([f, n]) => `${f} ${(n / 1e6).toFixed(2)}`).join(', ')})`);

  const tiga = desktopTiga();
  if (!tiga) throw new Error('no desktop tiga to draw the reference picture: build it (make build-dev)');
  const reference = join(shots, 'desktop-start-menu.png');
  execFileSync(tiga, ['--screenshot', reference, '--scene', 'CS_StartMenu', '--frames', '180',
    '--size', `${viewport.width}x${viewport.height}`, '--no-ads', '--prefs', '']);

  // A portrait window with the game's own banner: the desktop lays it out as the page must.
  const portrait = { width: 800, height: 1280 };
  const bannerReference = join(shots, 'desktop-start-menu-banner-portrait.png');
  execFileSync(tiga, ['--screenshot', bannerReference, '--scene', 'CS_StartMenu', '--frames', '240',
    '--size', `${portrait.width}x${portrait.height}`, '--prefs', '']);

  const quizReference = join(shots, 'desktop-quiz-page.png');
  execFileSync(tiga, ['--screenshot', quizReference, '--scene', 'CS_Quiz', '--frames', '120',
    '--size', `${viewport.width}x${viewport.height}`, '--no-ads', '--prefs', '']);

  // The first seed whose first question of quiz level 1 is read aloud.
  const steps = ['frames 1', 'locate Canvas/SoundButton', 'locate Canvas/QuitButton',
    'press Canvas/QuitButton', 'wait 0.5', 'locate Canvas/LeaveCanvas/YesButton', 'press Canvas/LeaveCanvas/NoButton',
    'wait 0.5', 'locate Canvas/PlayButton',
    'press Canvas/PlayButton', 'wait 1.5', 'locate Canvas/Everyday', 'press Canvas/Everyday', 'wait 1.5',
    'locate Canvas/Levels/Button1', 'press Canvas/Levels/Button1', 'wait 1.5',
    'locate Canvas/StartCanvas/StartButton', 'press Canvas/StartCanvas/StartButton', 'wait 1.5',
    'locate Canvas/Answers/Answer1', 'dump Canvas/QuestionPanel'];
  let seed = 1, plan = runScenario(steps, seed);
  while (!plan.spoken && seed < 30) plan = runScenario(steps, ++seed);
  const where = plan.where;
  check(Object.keys(where).length === 8 && plan.spoken, 'the runner located the buttons and a question read aloud',
    `seed ${seed}: ${JSON.stringify(plan.question)}`);

  const server = await serve(page_dir, 0);
  const address = `http://127.0.0.1:${server.address().port}/`;
  const executablePath = process.env.CHROMIUM || findOnPath(['chromium', 'chromium-browser', 'google-chrome']);
  if (!executablePath) throw new Error('no Chromium: install Debian\'s chromium, or name it in CHROMIUM');
  const browser = await chromium.launch({
    executablePath,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
  });
  const errors = [];
  try {
    const context = await browser.newContext({ viewport, hasTouch: true });
    const page = await context.newPage();
    page.on('pageerror', (e) => errors.push(e.message));
    page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });

    await page.goto(address + '?ads=off');
    const first = await firstFrameMs(page);
    console.log(`figure first frame: ${Math.round(first)} ms after the page was asked for`);

    await page.waitForTimeout(3000);
    const menu = await canvasPicture(page, join(shots, 'page-start-menu.png'));
    const { mean, share } = compare(menu, PNG.sync.read(readFileSync(reference)));
    check(mean < 3 && share < 0.01, 'the start menu looks as on the desktop',
      `mean difference ${mean.toFixed(2)} of 255, ${(share * 100).toFixed(2)} % of pixels off`);

    const memory = await pageMemoryMiB(browser);
    if (memory) console.log(`figure memory of the page: ${Math.round(memory.own)} MiB its own, ${Math.round(memory.resident)} MiB resident with shared libraries`);

    // The sound switched off is stored in the browser, and still off when the page comes back.
    await page.evaluate(() => { window.tigaStoredCount = 0; Module.tigaStored = () => window.tigaStoredCount++; });
    const sound = toPage(where['Canvas/SoundButton']);
    await page.waitForTimeout(1000);
    await page.mouse.click(sound.x, sound.y);
    await page.waitForFunction(() => window.tigaStoredCount > 0, null, { timeout: 5000 }).catch(() => {});
    await page.reload();
    await firstFrameMs(page);
    const stored = await page.evaluate(() => {
      try { return Module.FS.readFile('/home/web_user/.local/share/tiga/prefs.json', { encoding: 'utf8' }); } catch (e) { return String(e); }
    });
    check(/"SoundVolume": 0(\.0)?\b/.test(stored), 'the sound setting came back from the browser\'s storage', stored.replace(/\s+/g, ' '));
    // On again, since a silent game says nothing either; the page is given a moment to take clicks.
    await page.waitForTimeout(1000);
    await page.evaluate(() => { window.tigaStoredCount = 0; Module.tigaStored = () => window.tigaStoredCount++; });
    await page.mouse.click(sound.x, sound.y);
    const on = await page.waitForFunction(() => window.tigaStoredCount > 0, null, { timeout: 5000 }).then(() => true, () => false);
    check(on, 'the sound went on again and was stored');

    // Into the quiz: menus by mouse, as on a school computer. A new visit with the runner's seed.
    await page.goto(address + `?ads=off&seed=${seed}`);
    await firstFrameMs(page);
    await page.waitForTimeout(1500);
    for (const name of ['Canvas/PlayButton', 'Canvas/Everyday', 'Canvas/Levels/Button1', 'Canvas/StartCanvas/StartButton']) {
      const at = toPage(where[name]);
      await page.mouse.click(at.x, at.y);
      await page.waitForTimeout(1500);
    }
    const said = await page.evaluate(() => (Module.tigaSpoken || []).slice());
    check(said[0] === plan.question, 'the quiz read its first question aloud, the one the runner foresaw', JSON.stringify(said));
    const question = await canvasPicture(page, join(shots, 'page-quiz.png'));

    // An answer by touch, as on a tablet: the answer shows right (green) or wrong (red) where it was tapped.
    const answer = toPage(where['Canvas/Answers/Answer1']);
    await page.touchscreen.tap(answer.x, answer.y);
    await page.waitForTimeout(400);
    const answered = await canvasPicture(page, join(shots, 'page-quiz-answered.png'));
    const around = { x: Math.round(answer.x - 100), y: Math.round(answer.y - 20), width: 200, height: 40 };
    const change = compare(crop(question, around), crop(answered, around));
    check(change.mean > 8, 'the tapped answer showed whether it was right', `mean change ${change.mean.toFixed(1)} of 255 there`);

    // The back gesture stays in the game.
    const before = page.url();
    await page.goBack({ timeout: 2000 }).catch(() => {});
    await page.waitForTimeout(500);
    check(page.url() === before && await page.locator('#canvas').isVisible(), 'the back gesture kept the game on the page', page.url());
    await canvasPicture(page, join(shots, 'page-after-back.png'));

    // Offline: once the service worker keeps the files, the game starts with no network at all.
    const kept = await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    await page.waitForFunction(() => caches.keys().then((k) => k.length > 0), null, { timeout: 10000 }).catch(() => {});
    await context.setOffline(true);
    await page.reload();
    const again = await firstFrameMs(page).then((ms) => ms, () => null);
    check(kept && again !== null, 'with no network the game starts from the kept copy', again !== null ? `${Math.round(again)} ms` : 'it did not');
    await context.setOffline(false);

    // A tablet's screen: two device pixels to a CSS pixel, a finger on the Quiz button.
    const tablet = await browser.newContext({ viewport, deviceScaleFactor: 2, hasTouch: true });
    const tabletPage = await tablet.newPage();
    tabletPage.on('pageerror', (e) => errors.push(e.message));
    await tabletPage.goto(address + '?ads=off');
    await firstFrameMs(tabletPage);
    await tabletPage.waitForTimeout(1500);
    const play = toPage(where['Canvas/PlayButton']);
    await tabletPage.touchscreen.tap(play.x, play.y);
    await tabletPage.waitForTimeout(2500);
    const quizPage = PNG.sync.read(await tabletPage.locator('#canvas').screenshot({ scale: 'css', path: join(shots, 'tablet-quiz-page.png') }));
    const onTablet = compare(quizPage, PNG.sync.read(readFileSync(quizReference)));
    check(onTablet.mean < 6 && onTablet.share < 0.03, 'on a high-DPI tablet a finger opened the quiz page, drawn as on the desktop',
      `mean difference ${onTablet.mean.toFixed(2)} of 255, ${(onTablet.share * 100).toFixed(2)} % of pixels off`);
    await tablet.close();

    // Upright, adverts on: the banner has its own strip along the bottom, in the black below the canvas,
    // and the canvas stays whole above it, as on the desktop.
    const upright = await browser.newContext({ viewport: portrait, hasTouch: true });
    const uprightPage = await upright.newPage();
    uprightPage.on('pageerror', (e) => errors.push(e.message));
    await uprightPage.goto(address);
    await firstFrameMs(uprightPage);
    await uprightPage.waitForTimeout(4000);
    const withBanner = PNG.sync.read(await uprightPage.locator('#canvas').screenshot({ path: join(shots, 'page-banner-portrait.png') }));
    const bannerAt = (4 * (withBanner.width * (withBanner.height - 10) + (withBanner.width >> 1)));
    const strip = Array.from(withBanner.data.slice(bannerAt, bannerAt + 3));
    const asOnDesktop = compare(withBanner, PNG.sync.read(readFileSync(bannerReference)));
    check(strip.some((v) => v > 60) && asOnDesktop.mean < 3 && asOnDesktop.share < 0.01,
      'upright, the banner sits in its own strip below the canvas, as on the desktop',
      `strip colour ${strip.join(',')}; mean difference ${asOnDesktop.mean.toFixed(2)} of 255, ${(asOnDesktop.share * 100).toFixed(2)} % of pixels off`);
    await upright.close();

    // The Quit button asks first, and its Yes quits: a page cannot close its tab, so it says goodbye and
    // offers to play again.
    await page.waitForTimeout(1500);
    const quit = toPage(where['Canvas/QuitButton']);
    await page.mouse.click(quit.x, quit.y);
    await page.waitForTimeout(800);
    const yes = toPage(where['Canvas/LeaveCanvas/YesButton']);
    await page.mouse.click(yes.x, yes.y);
    const ended = await page.locator('#ended').waitFor({ state: 'visible', timeout: 5000 }).then(() => true, () => false);
    check(ended, 'Quit ended the game with the page\'s goodbye', ended ? await page.locator('#ended-title').textContent() : 'nothing showed');
    await page.screenshot({ path: join(shots, 'page-ended.png') });
  } finally {
    await browser.close();
    server.close();
  }
  check(errors.length === 0, 'the page reported no errors', errors.join(' | '));
  console.log(failures ? `${failures} failed` : 'all passed');
  process.exit(failures ? 1 : 0);
}

main().catch((e) => {
  console.error(`page test: ${e.message}`);
  process.exit(1);
});
