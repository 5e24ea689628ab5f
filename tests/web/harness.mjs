// What the browser tests and the benchmark stand on: the built site served
// from 127.0.0.1, the system's Chromium driven headless through the DevTools
// protocol (puppeteer-core, which downloads no browser), and readers of the
// page's screen (its text, decoded from the canvas with the PC font) and of
// the files it stored in IndexedDB.
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import puppeteer from "puppeteer-core";

export const CHROMIUM = process.env.FIFTEEN_CHROMIUM || "/usr/bin/chromium";

// The 16 PC colours as the page paints them (platform/video/pc_palette.h).
export const PALETTE = [
  0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa,
  0x555555, 0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff,
];

const TYPES = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".css": "text/css" };

// Serves dir on 127.0.0.1 at a port of the system's choosing.
export async function serve(dir) {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, "http://x").pathname);
    const file = path.join(dir, path.normalize(name === "/" ? "/index.html" : name));
    if (!file.startsWith(dir) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      return res.end();
    }
    res.writeHead(200, { "Content-Type": TYPES[path.extname(file)] || "application/octet-stream" });
    fs.createReadStream(file).pipe(res);
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() };
}

export async function launch() {
  if (!fs.existsSync(CHROMIUM))
    throw new Error(`no Chromium at ${CHROMIUM}: install Debian's chromium (scripts/install-deps.sh --tests)`);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "fifteen-chromium-"));
  // Chromium's sandbox refuses to start as root; any other user keeps it.
  const args = ["--mute-audio", "--autoplay-policy=no-user-gesture-required"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath: CHROMIUM, headless: true, userDataDir: profile, args });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// The PC font's glyphs, 16 bytes each, for reading text off the canvas.
export function pcGlyphs() {
  const psf = zlib.gunzipSync(fs.readFileSync("/usr/share/consolefonts/default8x16.psf.gz"));
  return Array.from(psf.subarray(4, 4 + 256 * 16));
}

// Runs in the page: the text screen's 25 lines read off the canvas (each
// cell's two colours, its pattern matched against the font), or null while
// the graphics screen is shown.
function installScreenReader(glyphs) {
  const table = new Map();
  for (let ch = 255; ch >= 0; ch--) table.set(glyphs.slice(ch * 16, ch * 16 + 16).join(","), ch);
  window.__screenLines = () => {
    const canvas = document.getElementById("screen");
    if (!canvas || canvas.height !== 400) return null;
    const data = canvas.getContext("2d").getImageData(0, 0, 640, 400).data;
    const lines = [];
    for (let row = 0; row < 25; row++) {
      let line = "";
      for (let col = 0; col < 80; col++) {
        const colour = (x, y) => {
          const i = ((row * 16 + y) * 640 + col * 8 + x) * 4;
          return (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
        };
        const bg = colour(0, 0);
        const rows = [];
        for (let y = 0; y < 16; y++) {
          let bits = 0;
          for (let x = 0; x < 8; x++) if (colour(x, y) !== bg) bits |= 0x80 >> x;
          rows.push(bits);
        }
        let ch = table.get(rows.join(","));
        if (ch === undefined) ch = table.get(rows.map((b) => b ^ 0xff).join(","));
        line += ch === undefined || ch === 0 ? " " : String.fromCharCode(ch);
      }
      lines.push(line);
    }
    return lines;
  };
  window.__screenText = () => {
    const lines = window.__screenLines();
    return lines ? lines.join("\n") : "";
  };
}

// A tab with the screen reader installed, whose console errors and
// uncaught exceptions are collected in page.errors.
export async function openPage(context, url, glyphs) {
  const page = await context.newPage();
  page.errors = [];
  page.on("console", (m) => { if (m.type() === "error") page.errors.push(m.text()); });
  page.on("pageerror", (e) => page.errors.push(e.message));
  await page.evaluateOnNewDocument(installScreenReader, glyphs);
  if (url) await page.goto(url);
  return page;
}

export async function waitForText(page, needle, timeout = 15000) {
  try {
    await page.waitForFunction((n) => window.__screenText && window.__screenText().includes(n),
                               { timeout, polling: 50 }, needle);
  } catch (e) {
    const now = await page.evaluate(() => (window.__screenText ? window.__screenText() : "(no reader)"));
    throw new Error(`"${needle}" did not appear within ${timeout} ms; the screen shows:\n${now}`);
  }
}

export const screenLines = (page) => page.evaluate(() => window.__screenLines());

// Waits until the program has painted its first frame.
export function waitForFirstFrame(page, timeout = 15000) {
  return page.waitForFunction(() => window.fifteenPage && window.fifteenPage.stats.paints > 0,
                              { timeout, polling: 20 });
}

// Waits until the program waits for input with everything typed so far
// taken: the page holds no event and the program painted what it had.
export function waitForIdle(page, timeout = 15000) {
  return page.waitForFunction(() => {
    const p = window.fifteenPage;
    return p && p.events.length === 0 && p.wake !== null;
  }, { timeout, polling: 20 });
}

// A file as IndexedDB holds it (what survives a reload or a crash), or
// null when it is not stored.
export function storedFile(page, name) {
  return page.evaluate((name) => new Promise((resolve, reject) => {
    const open = indexedDB.open("/data");
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains("FILE_DATA")) return resolve(null);
      const get = db.transaction(["FILE_DATA"], "readonly").objectStore("FILE_DATA").get("/data/" + name);
      get.onsuccess = () => {
        const entry = get.result;
        db.close();
        resolve(entry && entry.contents ? Array.from(entry.contents) : null);
      };
      get.onerror = () => reject(get.error);
    };
  }), name);
}

// The canvas as colour indices (throws on a colour outside the palette).
export function canvasIndices(page) {
  return page.evaluate((palette) => {
    const canvas = document.getElementById("screen");
    const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    const index = new Map(palette.map((rgb, i) => [rgb, i]));
    const out = new Array(canvas.width * canvas.height);
    for (let i = 0; i < out.length; i++) {
      const rgb = (data[i * 4] << 16) | (data[i * 4 + 1] << 8) | data[i * 4 + 2];
      out[i] = index.has(rgb) ? index.get(rgb) : -1;
    }
    return { width: canvas.width, height: canvas.height, pixels: out };
  }, PALETTE);
}

// Where on the page the centre of text cell (row, col) is.
export async function cellPoint(page, row, col) {
  return page.evaluate((row, col) => {
    const c = document.getElementById("screen");
    const r = c.getBoundingClientRect();
    const sx = r.width / c.width, sy = r.height / c.height;
    const cellHeight = c.height === 400 ? 16 : 480 / 25;
    return { x: r.left + (col * 8 + 4) * sx, y: r.top + (row * cellHeight + cellHeight / 2) * sy };
  }, row, col);
}

// Records of savegame.dat (6027 bytes: name[25], int16 replay[3000], int16 count).
export const SAVE_RECORD = 6027;
export function savedGames(bytes) {
  const games = [];
  for (let at = 0; at + SAVE_RECORD <= bytes.length; at += SAVE_RECORD) {
    const r = bytes.slice(at, at + SAVE_RECORD);
    const end = r.indexOf(0);
    const name = String.fromCharCode(...r.slice(0, end < 0 || end > 24 ? 24 : end));
    const int16 = (o) => { const v = r[o] | (r[o + 1] << 8); return v >= 0x8000 ? v - 0x10000 : v; };
    const count = int16(6025);
    const moves = [];
    for (let k = 0; k < Math.max(0, Math.min(count, 3000)); k++) moves.push(int16(25 + 2 * k));
    const rest = [];
    for (let k = count; k < 3000; k++) rest.push(int16(25 + 2 * k));
    games.push({ name, nameField: r.slice(0, 25), count, moves, rest });
  }
  return games;
}

// Records of topten.dat (26 bytes: NAME[20], int16 POINT, float PERCENT).
export function topTen(bytes) {
  const rows = [];
  for (let at = 0; at + 26 <= bytes.length; at += 26) {
    const r = Buffer.from(bytes.slice(at, at + 26));
    const end = r.indexOf(0);
    rows.push({ name: r.subarray(0, end < 0 ? 19 : end).toString("latin1"), point: r.readInt16LE(20),
                percent: r.readFloatLE(22) });
  }
  return rows;
}

// Lets the tabs of context download into a fresh directory; returns a
// function that waits for a file of that name to be complete and gives its
// bytes.
export async function allowDownloads(browser, context) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "fifteen-downloads-"));
  const cdp = await browser.target().createCDPSession();
  await cdp.send("Browser.setDownloadBehavior",
                 { behavior: "allow", downloadPath: dir, browserContextId: context.id, eventsEnabled: true });
  const done = new Map();  // guid -> suggested name, once completed
  const names = new Map();
  cdp.on("Browser.downloadWillBegin", (e) => names.set(e.guid, e.suggestedFilename));
  cdp.on("Browser.downloadProgress", (e) => { if (e.state === "completed") done.set(e.guid, names.get(e.guid)); });
  const downloaded = async (name, timeout = 10000) => {
    const until = Date.now() + timeout;
    for (;;) {
      const file = path.join(dir, name);
      if ([...done.values()].includes(name) && fs.existsSync(file)) {
        const bytes = fs.readFileSync(file);
        for (const [guid, n] of done) if (n === name) done.delete(guid);
        fs.rmSync(file);
        return bytes;
      }
      if (Date.now() > until) throw new Error(`no download of ${name} within ${timeout} ms`);
      await new Promise((r) => setTimeout(r, 50));
    }
  };
  downloaded.close = () => fs.rmSync(dir, { recursive: true, force: true });
  return downloaded;
}
