// The game and the tour in headless Chromium, as a player meets them: the
// first frame, moves, a game stored, found again after a reload and
// replayed, stores cut short by a tab that dies, two tabs storing at once,
// a win entering the ten-best table, the tour's menus with the mouse, the
// graphics password prompt pixel for pixel against the headless backend,
// the speaker's tones in order, and the end of the game. Any error in a
// page's console fails its test.
//
//   node --test tests/web/page_test.mjs   with FIFTEEN_WEB_SITE (build-web/site)
//   and FIFTEEN_REFERENCE_RUNS (the native web_reference_runs) set.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";
import {
  allowDownloads, canvasIndices, cellPoint, launch, openPage, pcGlyphs, savedGames, screenLines, serve, storedFile,
  topTen, waitForFirstFrame, waitForIdle, waitForText,
} from "./harness.mjs";

const SITE = process.env.FIFTEEN_WEB_SITE;
const REFERENCE = process.env.FIFTEEN_REFERENCE_RUNS;
if (!SITE || !fs.existsSync(path.join(SITE, "index.html")))
  throw new Error("FIFTEEN_WEB_SITE must name the built site (build-web/site)");
if (!REFERENCE || !fs.existsSync(REFERENCE))
  throw new Error("FIFTEEN_REFERENCE_RUNS must name the native web_reference_runs");

let server, browser, glyphs;
const BOARD_PROMPT = "PRESS THE ARROW KEY";

before(async () => {
  glyphs = pcGlyphs();
  server = await serve(path.resolve(SITE));
  browser = await launch();
});
after(async () => {
  await browser?.close();
  server?.close();
});

// Each test has a browser profile of its own (its own IndexedDB).
async function freshContext() {
  return browser.createBrowserContext();
}

function noErrors(...pages) {
  for (const p of pages) assert.deepEqual(p.errors, [], "the page's console showed errors");
}

// The game from start-up to its first board.
async function openGame(context) {
  const page = await openPage(context, server.url + "index.html", glyphs);
  await waitForFirstFrame(page);
  await page.keyboard.press("Space");  // ends the start screen
  await waitForText(page, BOARD_PROMPT);
  return page;
}

// The board's four lines of tiles, as the screen shows them.
async function board(page) {
  const lines = await screenLines(page);
  const at = lines.findIndex((l) => l.includes("CURRENT CONDITION"));
  assert.ok(at >= 0, "no board on the screen");
  const tiles = lines.slice(at + 1).filter((l) => /\d/.test(l) && /^[\s\d]+$/.test(l.slice(20, 60)));
  assert.equal(tiles.length, 4, "four rows of tiles:\n" + lines.join("\n"));
  return tiles.map((l) => l.slice(20, 60)).join("\n");
}

async function typeLine(page, text) {
  await page.keyboard.type(text);
  await page.keyboard.press("Enter");
}

// F3: the stored game called name listed and chosen, its moves replayed
// one key each, and taken up.
async function loadGame(page, name, moves) {
  await page.keyboard.press("F3");
  await waitForText(page, name);
  await typeLine(page, name);
  await waitForText(page, "Press Any Key");
  for (let k = 0; k < moves; k++) await page.keyboard.press("Space");
  await page.keyboard.type("y");
  await waitForText(page, BOARD_PROMPT);
}

// Polls IndexedDB until check(bytes) holds; returns the bytes.
async function storedWhen(page, name, check, timeout = 10000) {
  const until = Date.now() + timeout;
  let bytes = null;
  for (;;) {
    bytes = await storedFile(page, name);
    if (bytes && check(bytes)) return bytes;
    if (Date.now() > until) assert.fail(`${name} as stored: ${bytes ? bytes.length + " bytes" : "none"}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

test("the first frame, and arrow keys that move the tiles", async () => {
  const context = await freshContext();
  const page = await openPage(context, server.url + "index.html", glyphs);
  await waitForFirstFrame(page);
  const first = await canvasIndices(page);
  assert.equal(first.width, 640);
  assert.equal(first.height, 400);
  assert.ok(first.pixels.every((p) => p >= 0), "every pixel one of the 16 PC colours");
  assert.ok(first.pixels.some((p) => p !== 0), "the start screen is not black");
  await page.keyboard.press("Space");
  await waitForText(page, BOARD_PROMPT);
  const start = await board(page);
  await page.keyboard.press("ArrowDown");
  await waitForIdle(page);
  const one = await board(page);
  assert.notEqual(one, start, "Down moved a tile");
  await page.keyboard.press("ArrowUp");  // the move back
  await waitForIdle(page);
  assert.equal(await board(page), start, "Up undid it");
  noErrors(page);
  await context.close();
});

test("a game stored under a name is listed and loaded after a reload", async () => {
  const context = await freshContext();
  let page = await openGame(context);
  await page.keyboard.press("ArrowDown");
  await page.keyboard.press("ArrowRight");
  await waitForIdle(page);
  const played = await board(page);
  await page.keyboard.press("F4");
  await waitForText(page, "Enter a Name to this game");
  await typeLine(page, "first");
  const bytes = await storedWhen(page, "savegame.dat", (b) => b.length > 0);
  const games = savedGames(bytes);
  assert.equal(bytes.length, 6027);
  assert.equal(games[0].name, "first");
  assert.deepEqual(games[0].moves, [80, 77], "Down and Right, as their scan codes");
  assert.ok(games[0].rest.every((m) => m === 0));
  assert.ok(games[0].nameField.slice(5).every((b) => b === 0), "the name zero-filled");
  noErrors(page);

  await page.reload();
  await waitForFirstFrame(page);
  await page.keyboard.press("Space");
  await waitForText(page, BOARD_PROMPT);
  await loadGame(page, "first", 2);
  await waitForIdle(page);
  assert.equal(await board(page), played, "the replay ends on the board that was stored");
  noErrors(page);
  await context.close();
});

// Kills the tab: a crash of its renderer, or the tab closed.
async function kill(page, crash) {
  if (crash) {
    const cdp = await page.createCDPSession();
    cdp.send("Page.crash").catch(() => {});
    await new Promise((r) => setTimeout(r, 100));
  }
  await page.close({ runBeforeUnload: false }).catch(() => {});
}

test("a tab that dies while storing leaves every stored record whole", async () => {
  const context = await freshContext();
  const stored = [];  // names whose store the program finished before the tab died
  const tried = [];
  for (let round = 0; round < 8; round++) {
    const page = await openGame(context);
    await page.keyboard.press("ArrowDown");
    await page.keyboard.press("F4");
    await waitForText(page, "Enter a Name to this game");
    const name = "crash" + round;
    tried.push(name);
    await page.keyboard.type(name);
    const finished = round % 4 === 3;  // every fourth round the store is let finish first
    await page.keyboard.press("Enter");
    if (finished) {
      // The game went on (it asks for the next arrow key below the name and
      // waits): the store must be on disk, whatever happens to the tab now.
      await page.waitForFunction((prompt) => window.__screenText().split(prompt).length > 2,
                                 { timeout: 10000, polling: 10 }, BOARD_PROMPT);
      await waitForIdle(page);
      stored.push(name);
    } else {
      await new Promise((r) => setTimeout(r, Math.floor(Math.random() * 30)));
    }
    noErrors(page);
    await kill(page, round % 2 === 0);

    const check = await openPage(context, server.url + "index.html", glyphs);
    await waitForFirstFrame(check);
    const bytes = (await storedFile(check, "savegame.dat")) || [];
    assert.equal(bytes.length % 6027, 0, "whole records only");
    const names = savedGames(bytes).map((g) => g.name);
    for (const g of savedGames(bytes)) {
      assert.ok(tried.includes(g.name), "a name that was typed: " + g.name);
      assert.deepEqual(g.moves, [80]);
      assert.ok(g.rest.every((m) => m === 0));
    }
    assert.equal(new Set(names).size, names.length, "no record twice");
    for (const s of stored) assert.ok(names.includes(s), s + " was stored and must stay");
    await check.close();
  }
  await context.close();
});

test("two tabs storing at once both keep their games", async () => {
  const context = await freshContext();
  const left = await openGame(context);
  const right = await openGame(context);
  for (const [page, name] of [[left, "left"], [right, "right"]]) {
    await page.bringToFront();
    await page.keyboard.press("ArrowDown");
    await page.keyboard.press("F4");
    await waitForText(page, "Enter a Name to this game");
    await page.keyboard.type(name);
  }
  await Promise.all([left.keyboard.press("Enter"), right.keyboard.press("Enter")]);
  const bytes = await storedWhen(left, "savegame.dat", (b) => savedGames(b).length >= 2);
  assert.deepEqual(savedGames(bytes).map((g) => g.name).sort(), ["left", "right"]);
  assert.equal(bytes.length, 2 * 6027);
  noErrors(left, right);
  await context.close();
});

test("a win enters the ten-best table", async () => {
  const solution = execFileSync(REFERENCE, ["solution"], { encoding: "utf8" }).trim().split("\n").map(Number);
  const keyOf = { 72: "ArrowUp", 80: "ArrowDown", 75: "ArrowLeft", 77: "ArrowRight" };
  const context = await freshContext();
  const page = await openGame(context);
  for (const scan of solution) await page.keyboard.press(keyOf[scan]);
  await waitForText(page, "CONGRADULATIONS ! YOU WON WITH 975 POINTS", 30000);
  await page.keyboard.press("Space");
  await typeLine(page, "champ");
  const bytes = await storedWhen(page, "topten.dat", (b) => b.length >= 26);
  const rows = topTen(bytes);
  assert.equal(rows[0].name, "champ");
  assert.equal(rows[0].point, 975);
  assert.ok(Math.abs(rows[0].percent - 97) < 1e-4);
  noErrors(page);
  await context.close();
});

test("the tour's menu opened and an item chosen with the mouse", async () => {
  const context = await freshContext();
  const page = await openPage(context, server.url + "tour.html", glyphs);
  await waitForText(page, "Help");
  const lines = await screenLines(page);
  const menuRow = lines.findIndex((l) => l.includes("Help") && l.includes("Prompts"));
  assert.ok(menuRow >= 0, "a menu bar:\n" + lines.join("\n"));
  let at = await cellPoint(page, menuRow, lines[menuRow].indexOf("Help") + 1);
  await page.mouse.click(at.x, at.y);
  await waitForText(page, "About the tour");
  const open = await screenLines(page);
  const itemRow = open.findIndex((l) => l.includes("About the tour"));
  at = await cellPoint(page, itemRow, open[itemRow].indexOf("About the tour") + 2);
  await page.mouse.click(at.x, at.y);
  await waitForText(page, "fifteen-tour is a program built on the fifteen toolkit");
  noErrors(page);
  await context.close();
});

test("get_password's screen equals the headless backend's frame pixel for pixel", async () => {
  const keys = "abc\\rabc\\rxyz\\r";
  const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), "fifteen-frame-")), "frame");
  execFileSync(REFERENCE, ["frame", "get_password", keys, file]);
  const raw = fs.readFileSync(file);
  const header = raw.indexOf(10);
  const [width, height] = raw.subarray(0, header).toString().split(" ").map(Number);
  const expected = Array.from(raw.subarray(header + 1));
  fs.rmSync(path.dirname(file), { recursive: true });
  assert.equal(width * height, expected.length);

  const context = await freshContext();
  const page = await openPage(context, server.url + "tour.html?run=get_password", glyphs);
  await waitForText(page, "New password");
  await typeLine(page, "abc");
  await waitForText(page, "Once more");
  await typeLine(page, "abc");
  await page.waitForFunction(() => document.getElementById("screen").height === 480, { timeout: 15000 });
  await typeLine(page, "xyz");
  // The prompt draws its curtains for a while: compare once the page rests
  // on the frame the program waits at.
  let last = null;
  const until = Date.now() + 20000;
  for (;;) {
    const shown = await canvasIndices(page);
    const differ = shown.width === width && shown.height === height
      ? shown.pixels.reduce((n, p, i) => n + (p !== expected[i] ? 1 : 0), 0) : -1;
    if (differ === 0) break;
    last = differ;
    if (Date.now() > until) assert.fail(`the canvas differs from the headless frame in ${last} pixels`);
    await new Promise((r) => setTimeout(r, 100));
  }
  noErrors(page);
  await context.close();
});

test("the closing scene's tones are requested in the order the program plays them", async () => {
  const expected = execFileSync(REFERENCE, ["tones", "end", ""], { encoding: "utf8" })
    .trim().split("\n").map(Number).filter((hz) => hz > 0);
  assert.ok(expected.length > 5);
  const context = await freshContext();
  const page = await openPage(context, server.url + "tour.html?run=end", glyphs);
  await page.waitForFunction((n) => window.fifteenPage &&
                             window.fifteenPage.stats.tones.filter((t) => t.hz > 0).length >= n,
                             { timeout: 30000, polling: 100 }, expected.length);
  const tones = await page.evaluate(() => window.fifteenPage.stats.tones.map((t) => t.hz));
  assert.deepEqual(tones.filter((hz) => hz > 0), expected);
  assert.ok(tones.slice(1).every((hz, i) => hz === 0 || tones[i] === 0 || hz !== tones[i]));
  noErrors(page);
  await context.close();
});

test("when the game ends the page says so and starts it again", async () => {
  const context = await freshContext();
  const page = await openGame(context);
  await page.keyboard.press("Escape");
  await waitForText(page, "EXIT???");
  await page.keyboard.type("y");
  await waitForText(page, "SAVE GAME");
  await page.keyboard.type("n");
  await page.waitForFunction(() => window.fifteenPage.stats.ended !== null, { timeout: 10000 });
  assert.equal(await page.evaluate(() => window.fifteenPage.stats.ended), 0);
  assert.equal(await page.$eval("#ended", (e) => e.hidden), false);
  assert.match(await page.$eval("#ended-text", (e) => e.textContent), /fifteen has ended/);
  // The page's own button has the keys now.
  await Promise.all([page.waitForNavigation(), page.keyboard.press("Enter")]);
  await waitForFirstFrame(page);
  await page.keyboard.press("Space");
  await waitForText(page, BOARD_PROMPT);
  noErrors(page);
  await context.close();
});

// savegame.dat as the native game writes it: records of 6027 bytes.
function saveRecord(name, moves) {
  const r = Buffer.alloc(6027);
  r.write(name, 0, "latin1");
  moves.forEach((m, k) => r.writeInt16LE(m, 25 + 2 * k));
  r.writeInt16LE(moves.length, 6025);
  return r;
}

test("savegame.dat and topten.dat load into the page and download byte for byte", async () => {
  const context = await freshContext();
  const downloaded = await allowDownloads(browser, context);
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "fifteen-upload-"));
  // Two records and a trailing piece of ten bytes, which the game ignores
  // and a download keeps.
  const saves = Buffer.concat([saveRecord("first", [80, 77]), saveRecord("Second", [77]), Buffer.alloc(10, 7)]);
  const scores = Buffer.alloc(2 * 26);
  scores.write("best", 0, "latin1");
  scores.writeInt16LE(990, 20);
  scores.writeFloatLE(98.5, 22);
  scores.write("next", 26, "latin1");
  scores.writeInt16LE(900, 46);
  scores.writeFloatLE(90, 48);
  fs.writeFileSync(path.join(dir, "savegame.dat"), saves);
  fs.writeFileSync(path.join(dir, "my scores.bin"), scores);  // the name of the file chosen does not matter
  try {
    const page = await openGame(context);
    await (await page.$("#upload-savegame")).uploadFile(path.join(dir, "savegame.dat"));
    await storedWhen(page, "savegame.dat", (b) => b.length === saves.length);
    await (await page.$("#upload-topten")).uploadFile(path.join(dir, "my scores.bin"));
    await storedWhen(page, "topten.dat", (b) => b.length === scores.length);

    await loadGame(page, "Second", 1);

    await page.click("#download-savegame");
    assert.deepEqual(await downloaded("savegame.dat"), saves);
    await page.click("#download-topten");
    assert.deepEqual(await downloaded("topten.dat"), scores);
    noErrors(page);
  } finally {
    downloaded.close();
    fs.rmSync(dir, { recursive: true, force: true });
    await context.close();
  }
});

test("the tour's file utilities keep their files in the browser, and printing is a download", async () => {
  const context = await freshContext();
  const downloaded = await allowDownloads(browser, context);
  try {
    let page = await openPage(context, server.url + "tour.html?run=fcreate", glyphs);
    await tourCreate(page, "note.txt", "hello from the tour");
    noErrors(page);
    await page.close();  // stored when the file was closed

    page = await openPage(context, server.url + "tour.html?run=fdisplay", glyphs);
    await waitForText(page, "Name of the file");
    await typeLine(page, "note.txt");
    await waitForText(page, "hello from the tour");
    noErrors(page);
    await page.close();

    page = await openPage(context, server.url + "tour.html?run=fprint", glyphs);
    await waitForText(page, "offered as a download (printout.txt)");
    await waitForText(page, "Name of the file");
    await typeLine(page, "note.txt");
    const printed = (await downloaded("printout.txt")).toString("latin1");
    assert.match(printed, /hello from the tour/);
    noErrors(page);

    await page.click("#screenshot");
    const png = await downloaded("fifteen-tour-0001.png");
    assert.deepEqual([...png.subarray(1, 4)], [0x50, 0x4e, 0x47], "a PNG");
    assert.equal(png.readUInt32BE(16), 640);
    assert.equal(png.readUInt32BE(20), 400);
  } finally {
    downloaded.close();
    await context.close();
  }
});

test("a game deleted is gone for good once the game says so, even if the tab dies then", async () => {
  const context = await freshContext();
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "fifteen-upload-"));
  const saves = Buffer.concat([saveRecord("first", [80, 77]), saveRecord("Second", [77])]);
  fs.writeFileSync(path.join(dir, "savegame.dat"), saves);
  try {
    const page = await openGame(context);
    await (await page.$("#upload-savegame")).uploadFile(path.join(dir, "savegame.dat"));
    await storedWhen(page, "savegame.dat", (b) => b.length === saves.length);
    await page.keyboard.press("F5");
    await waitForText(page, "Enter a Game Name to Delete");
    await typeLine(page, "first");
    await waitForText(page, "GAME CLEARED SUCCESSFULLY");
    noErrors(page);
    await kill(page, true);
    const check = await openPage(context, server.url + "index.html", glyphs);
    await waitForFirstFrame(check);
    assert.deepEqual(await storedFile(check, "savegame.dat"), [...saveRecord("Second", [77])]);
    assert.equal(await storedFile(check, "temp.dat"), null, "no rewrite left behind");
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
    await context.close();
  }
});

test("the screen takes the largest whole scale that fits the tab, square pixels below that", async () => {
  const context = await freshContext();
  const page = await openPage(context, server.url + "index.html", glyphs);
  await waitForFirstFrame(page);
  const shown = () => page.evaluate(() => {
    const r = document.getElementById("screen").getBoundingClientRect();
    const stage = document.getElementById("stage");
    return { w: r.width, h: r.height, roomW: stage.clientWidth, roomH: stage.clientHeight };
  });
  // The page fits the screen when its layout has settled, before the next frame.
  const settled = () => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0))));
  for (const [width, height] of [[1400, 1000], [1920, 1080], [800, 600], [2000, 1300]]) {
    await page.setViewport({ width, height });
    await settled();
    const s = await shown();
    const scale = Math.floor(Math.min(s.roomW / 640, s.roomH / 400));
    assert.ok(scale >= 1);
    assert.deepEqual([s.w, s.h], [640 * scale, 400 * scale], `${width}x${height}`);
  }
  await page.setViewport({ width: 480, height: 400 });  // not even 1x fits
  await settled();
  const s = await shown();
  assert.ok(s.w <= s.roomW && s.h <= s.roomH);
  assert.ok(Math.abs(s.w / s.h - 640 / 400) < 0.01, "the screen's shape kept");
  assert.ok(s.w === Math.floor(s.roomW) || s.h === Math.floor(s.roomH), "as large as fits");
  noErrors(page);
  await context.close();
});

// The tour's fcreate: a file of one line typed, ended with Ctrl+Z and Enter.
async function tourCreate(page, name, line) {
  await waitForText(page, "Name of the new file");
  await typeLine(page, name);
  await waitForText(page, "Ctrl+Z");
  await typeLine(page, line);
  await page.keyboard.down("Control");
  await page.keyboard.press("KeyZ");
  await page.keyboard.up("Control");
  await page.keyboard.press("Enter");
  await waitForText(page, "Press Any Key To Go Back");
}

test("a file the tour writes is stored without undoing a game another tab stored meanwhile", async () => {
  const context = await freshContext();
  // The tour's tab opens first: its copy of the files is older than the store.
  const tour = await openPage(context, server.url + "tour.html?run=fcreate", glyphs);
  await waitForText(tour, "Name of the new file");
  const game = await openGame(context);
  await game.keyboard.press("ArrowDown");
  await game.keyboard.press("F4");
  await waitForText(game, "Enter a Name to this game");
  await typeLine(game, "first");
  await storedWhen(game, "savegame.dat", (b) => b.length === 6027);

  await tour.bringToFront();
  await tourCreate(tour, "note.txt", "a note");
  assert.equal(savedGames(await storedFile(tour, "savegame.dat"))[0].name, "first", "the game's store kept");
  assert.ok(Buffer.from(await storedFile(tour, "note.txt")).toString("latin1").includes("a note"));

  // A record file the tour itself writes is its own version, not read back.
  const second = await openPage(context, server.url + "tour.html?run=fcreate", glyphs);
  await tourCreate(second, "topten.dat", "scores by hand");
  assert.ok(Buffer.from(await storedFile(second, "topten.dat")).toString("latin1").includes("scores by hand"));
  noErrors(tour, game, second);
  await context.close();
});

test("the page paints only what changes: nothing while the board waits, the cursor at the PC's blink rate", async () => {
  const context = await freshContext();
  let page = await openGame(context);
  await waitForIdle(page);
  const paintsOver = async (ms) => {
    const before = await page.evaluate(() => window.fifteenPage.stats.paints);
    await new Promise((r) => setTimeout(r, ms));
    return (await page.evaluate(() => window.fifteenPage.stats.paints)) - before;
  };
  assert.equal(await paintsOver(1000), 0, "no paint while the board waits for a key");
  noErrors(page);
  await page.close();
  page = await openPage(context, server.url + "tour.html?run=fcreate", glyphs);  // a line prompt, with the cursor
  await waitForText(page, "Name of the new file");
  await waitForIdle(page);
  // The cursor turns every 8 frames of the adapter's 70 a second: 17.5 times
  // in 2 s. A loaded machine may run a late timer past a turn, hence the
  // room below; half or twice the rate falls outside.
  const turns = await paintsOver(2000);
  assert.ok(turns >= 10 && turns <= 20, `${turns} paints in 2 s`);
  noErrors(page);
  await context.close();
});
