// The web page's budgets, measured in headless Chromium on this machine:
//   - everything the game's page loads (and what a host that serves gzip sends);
//   - the first frame after navigation;
//   - the CPU an idle tab at the board takes over 10 s (the tab's renderer
//     process, and every process of the browser);
//   - a move: the key event to the canvas painted.
// Each figure is printed beside its budget as a ratio.
//   scripts/build-web.sh && node bench/web_page_bench.mjs [build-web/site]
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";
import { launch, openPage, pcGlyphs, serve, waitForFirstFrame, waitForIdle, waitForText } from "../tests/web/harness.mjs";

const site = path.resolve(process.argv[2] || "build-web/site");
const glyphs = pcGlyphs();
const server = await serve(site);
const browser = await launch();

const ratio = (value, budget) => `${(value / budget).toFixed(3)} of the budget`;
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const max = (xs) => Math.max(...xs);

async function pageWeight(file) {
  const context = await browser.createBrowserContext();
  const page = await openPage(context, null, glyphs);
  const loaded = new Set();
  page.on("requestfinished", (r) => loaded.add(new URL(r.url()).pathname));
  await page.goto(server.url + file);
  await waitForFirstFrame(page);
  await context.close();
  let bytes = 0, gzipped = 0;
  for (const name of loaded) {
    const data = fs.readFileSync(path.join(site, name));
    bytes += data.length;
    gzipped += zlib.gzipSync(data, { level: 9 }).length;
  }
  return { files: [...loaded].sort(), bytes, gzipped };
}

try {
  const budgetBytes = 1.5 * 1024 * 1024;
  for (const file of ["index.html", "tour.html"]) {
    const w = await pageWeight(file);
    console.log(`${file} loads ${w.files.length} files (${w.files.join(" ")}): ${w.bytes} bytes, ` +
                `${ratio(w.bytes, budgetBytes)} (1.5 MB); gzip-served ${w.gzipped} bytes`);
  }

  const firsts = [];
  for (let run = 0; run < 7; run++) {
    const context = await browser.createBrowserContext();
    const page = await openPage(context, server.url + "index.html", glyphs);
    await waitForFirstFrame(page);
    firsts.push(await page.evaluate(() => window.fifteenPage.stats.firstFrameMs));
    await context.close();
  }
  console.log(`first frame after navigation: median ${median(firsts).toFixed(1)} ms, slowest ${max(firsts).toFixed(1)} ms ` +
              `of 7 loads, ${ratio(max(firsts), 500)} (500 ms)`);

  const context = await browser.createBrowserContext();
  const page = await openPage(context, server.url + "index.html", glyphs);
  await waitForFirstFrame(page);
  await page.keyboard.press("Space");
  await waitForText(page, "PRESS THE ARROW KEY");
  await waitForIdle(page);

  const cdp = await browser.target().createCDPSession();
  const cpu = async () => {
    const { processInfo } = await cdp.send("SystemInfo.getProcessInfo");
    const renderer = processInfo.filter((p) => p.type === "renderer").reduce((s, p) => s + p.cpuTime, 0);
    return { renderer, all: processInfo.reduce((s, p) => s + p.cpuTime, 0) };
  };
  const seconds = 10;
  const before = await cpu();
  const paintsBefore = await page.evaluate(() => window.fifteenPage.stats.paints);
  await new Promise((r) => setTimeout(r, seconds * 1000));
  const after = await cpu();
  const paints = (await page.evaluate(() => window.fifteenPage.stats.paints)) - paintsBefore;
  const rendererShare = (after.renderer - before.renderer) / seconds;
  const allShare = (after.all - before.all) / seconds;
  console.log(`idle tab at the board over ${seconds} s: its renderer ${(100 * rendererShare).toFixed(3)}% of a core, ` +
              `${ratio(rendererShare, 0.01)} (1%); the whole browser ${(100 * allShare).toFixed(3)}%; ${paints} paints`);

  const moves = [];
  for (let k = 0; k < 40; k++) {
    await page.keyboard.press(k % 2 === 0 ? "ArrowDown" : "ArrowUp");
    await waitForIdle(page);
  }
  moves.push(...(await page.evaluate(() => window.fifteenPage.stats.keyToPaintMs.slice(-40))));
  const sorted = [...moves].sort((a, b) => a - b);
  const p90 = sorted[Math.floor(sorted.length * 0.9)];
  console.log(`a move, key event to canvas painted: median ${median(moves).toFixed(2)} ms, 90th percentile ` +
              `${p90.toFixed(2)} ms of ${moves.length} moves, ${ratio(median(moves), 2)} (2 ms)`);
  await context.close();
} finally {
  await browser.close();
  server.close();
}
