// The page's side of the emulated PC (platform/web/web_backend.cpp): the
// canvas, the keyboard and mouse events, the speaker, the files in
// IndexedDB and the lock the page's tabs take turns on, downloads.
//
//   startFifteen(factory, {name, args, files, other})
// factory: the emscripten module factory (fifteen_game or fifteen_tour);
// files: the record files the bar offers to download and load; other: the
// link to the other program's page ({href, text}).
"use strict";

(function () {
  // The event kinds and modifier bits the backend reads (web_backend.cpp).
  const KEY_DOWN = 1, KEY_UP = 2, POINTER = 3, FOCUS = 4;
  const DATA_DIR = "/data";
  const RECORD_FILES = ["savegame.dat", "topten.dat", "temp.dat"];
  const LOCK_NAME = "fifteen-files";
  // Keys the browser keeps: full screen and its developer tools.
  const BROWSER_KEYS = new Set(["F11", "F12"]);

  function flagsOf(e) {
    const lock = (name) => (e.getModifierState && e.getModifierState(name) ? 1 : 0);
    return (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0) |
           (lock("CapsLock") << 3) | (lock("NumLock") << 4) | (lock("ScrollLock") << 5);
  }

  // The figures kept for the tests and the benchmark: the latest only, so
  // that a long session does not grow them without end.
  const FIGURES_KEPT = 1000;
  function note(list, value) {
    list.push(value);
    if (list.length > FIGURES_KEPT) list.splice(0, list.length - FIGURES_KEPT);
  }

  function download(bytes, name, type) {
    const url = URL.createObjectURL(new Blob([bytes], { type }));
    const a = document.createElement("a");
    a.href = url;
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }

  // The speaker: a square wave, started by the first key or click (browsers
  // let a page make sound only after the user did something), suspended
  // while silent so that an idle tab costs the audio thread nothing.
  class Speaker {
    constructor() {
      this.context = null;
      this.oscillator = null;
      this.gain = null;
      this.hz = 0;
      this.idleTimer = 0;
    }
    unlock() {
      if (this.context) return;
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      this.context = new Context();
      this.gain = this.context.createGain();
      this.gain.gain.value = 0;
      this.gain.connect(this.context.destination);
      if (this.hz > 0) this.tone(this.hz);
      else this.context.suspend();
    }
    tone(hz) {
      this.hz = hz;
      const c = this.context;
      if (!c) return;
      clearTimeout(this.idleTimer);
      const now = c.currentTime;
      if (hz > 0) {
        if (c.state !== "running") c.resume();
        if (!this.oscillator) {
          this.oscillator = c.createOscillator();
          this.oscillator.type = "square";
          this.oscillator.connect(this.gain);
          this.oscillator.start();
        }
        this.oscillator.frequency.setValueAtTime(hz, now);
        this.gain.gain.setTargetAtTime(0.08, now, 0.002);  // no click at the start
      } else if (this.oscillator) {
        this.gain.gain.setTargetAtTime(0, now, 0.002);
        const old = this.oscillator;
        this.oscillator = null;
        old.stop(now + 0.02);
        this.idleTimer = setTimeout(() => { if (this.hz === 0) c.suspend(); }, 1000);
      }
    }
  }

  // The ids of a record file's buttons and file input: "savegame" for savegame.dat.
  const fileId = (name) => name.replace(/\.dat$/, "");

  // The bar above the screen and the stage below it, the same on every
  // page: the program's name, full screen, a screenshot, a download and a
  // load button for each of its record files, the link to the other page;
  // the canvas, and the notice shown when the program has ended.
  function buildPage(options) {
    const make = (tag, props, ...children) => {
      const element = Object.assign(document.createElement(tag), props);
      element.append(...children);
      return element;
    };
    const button = (id, text) => make("button", { id, type: "button", textContent: text });
    const fileGroups = (options.files || []).map((name) => make("span", { className: "group" }, name,
      button("download-" + fileId(name), "Download"),
      button("load-" + fileId(name), "Load\u2026"),
      make("input", { id: "upload-" + fileId(name), type: "file", hidden: true })));
    const links = options.other ? [make("a", { href: options.other.href, textContent: options.other.text })] : [];
    document.body.prepend(
      make("div", { id: "toolbar" },
           make("span", { className: "name", textContent: options.name }),
           button("full-screen", "Full screen"), button("screenshot", "Screenshot"), ...fileGroups, ...links),
      make("div", { id: "stage" },
           make("canvas", { id: "screen", width: 640, height: 400, tabIndex: 0 }),
           make("div", { id: "ended", hidden: true }, make("p", { id: "ended-text" }), button("again", "Start again"))));
  }

  class Page {
    constructor(options) {
      this.name = options.name;
      this.files = options.files || [];
      this.canvas = document.getElementById("screen");
      this.context2d = this.canvas.getContext("2d", { alpha: false });
      this.events = [];
      this.wake = null;
      this.speaker = new Speaker();
      this.module = null;
      this.lockRelease = null;
      this.lockChain = Promise.resolve();
      this.screenshots = 0;
      // Figures the tests and the benchmark read.
      this.stats = { firstFrameMs: -1, paints: 0, tones: [], keyToPaintMs: [], ended: null, printouts: [] };
      this.pendingKeyTime = -1;
      this.listen();
      this.fit();
    }

    // The backend's calls ------------------------------------------------

    waitForEvent(timeoutMs) {
      if (this.events.length > 0) return Promise.resolve();
      return new Promise((resolve) => {
        let timer = 0;
        this.wake = () => {
          clearTimeout(timer);
          this.wake = null;
          resolve();
        };
        if (timeoutMs >= 0) timer = setTimeout(this.wake, timeoutMs);
      });
    }

    takeEvent() { return this.events.shift() || null; }

    paint(pixels, width, height, x, y, w, h) {
      if (this.canvas.width !== width || this.canvas.height !== height) {
        this.canvas.width = width;
        this.canvas.height = height;
        this.fit();
      }
      const image = new ImageData(new Uint8ClampedArray(pixels.buffer, pixels.byteOffset, width * height * 4),
                                  width, height);
      this.context2d.putImageData(image, 0, 0, x, y, w, h);
      const now = performance.now();
      if (this.stats.firstFrameMs < 0) this.stats.firstFrameMs = now;
      this.stats.paints++;
      if (this.pendingKeyTime >= 0) {
        note(this.stats.keyToPaintMs, now - this.pendingKeyTime);
        this.pendingKeyTime = -1;
      }
    }

    pointerShown(hostPointer) { this.canvas.style.cursor = hostPointer ? "default" : "none"; }

    tone(hz) {
      note(this.stats.tones, { t: performance.now(), hz });
      this.speaker.tone(hz);
    }

    programEnded(code) {
      this.stats.ended = code;
      this.speaker.tone(0);
      document.getElementById("ended-text").textContent =
        this.name + (code === 0 ? " has ended." : " has ended (exit code " + code + ").");
      document.getElementById("ended").hidden = false;
      document.getElementById("again").focus();
    }

    offerPrintout(bytes) {
      note(this.stats.printouts, bytes.length);
      download(bytes, "printout.txt", "text/plain");
    }

    // The files -----------------------------------------------------------

    // Stores the whole directory in IndexedDB: one transaction, committed
    // before the promise settles.
    storeFiles() {
      return new Promise((resolve) => {
        this.module.FS.syncfs(false, (error) => {
          if (error) console.warn(this.name + ": the browser did not store the files:", error);
          resolve(error ? -1 : 0);
        });
      });
    }

    // Waits for the lock every tab of the page takes in turn, then reads the
    // record files again from IndexedDB (another tab may have changed them),
    // all but those at the paths in keep. When they cannot be read the lock
    // is let go again: -1.
    takeFilesLock(keep) {
      if (!navigator.locks) return this.reloadRecordFiles(keep);  // a browser without Web Locks: one tab at a time is up to the player
      return new Promise((granted) => {
        navigator.locks.request(LOCK_NAME, () => new Promise((release) => {
          this.lockRelease = release;
          this.reloadRecordFiles(keep).then((result) => {
            if (result !== 0) this.releaseFilesLock();
            granted(result);
          });
        }));
      });
    }

    releaseFilesLock() {
      const release = this.lockRelease;
      this.lockRelease = null;
      if (release) release();
    }

    // A change made in this tab outside the game's own lock (the tour's
    // file utilities), stored at once: the files at paths changed here.
    async storeChanges(paths) {
      if (await this.takeFilesLock(paths) !== 0) return -1;
      try {
        return await this.storeFiles();
      } finally {
        this.releaseFilesLock();
      }
    }

    reloadRecordFiles(keep = []) {
      const { FS, IDBFS } = this.module;
      const full = (p) => (p.startsWith("/") ? p : FS.cwd() + "/" + p).replace(/\/(\.\/)+/g, "/");
      const kept = new Set(keep.map(full));
      return new Promise((resolve) => {
        IDBFS.getDB(DATA_DIR, (error, db) => {
          if (error) {
            console.warn(this.name + ": the stored files cannot be read:", error);
            return resolve(-1);
          }
          const store = db.transaction([IDBFS.DB_STORE_NAME], "readonly").objectStore(IDBFS.DB_STORE_NAME);
          const names = RECORD_FILES.filter((name) => !kept.has(DATA_DIR + "/" + name));
          let left = names.length;
          if (left === 0) return resolve(0);
          let failed = false;
          const done = (e) => {
            if (e) failed = true;
            if (--left === 0) resolve(failed ? -1 : 0);
          };
          for (const name of names) {
            const path = DATA_DIR + "/" + name;
            IDBFS.loadRemoteEntry(store, path, (e, entry) => {
              if (e) return done(e);
              if (entry) return IDBFS.storeLocalEntry(path, entry, done);
              if (FS.analyzePath(path).exists) return IDBFS.removeLocalEntry(path, done);
              done(null);
            });
          }
        });
      });
    }

    // Replaces a record file with bytes the player chose, under the lock,
    // stored at once.
    async uploadFile(name, bytes) {
      const path = DATA_DIR + "/" + name;
      if (await this.takeFilesLock([path]) !== 0) return -1;
      try {
        this.module.FS.writeFile(path, bytes);
        return await this.storeFiles();
      } finally {
        this.releaseFilesLock();
      }
    }

    async downloadFile(name) {
      if (await this.takeFilesLock([]) !== 0) return alert("The stored " + name + " cannot be read.");
      let bytes = null;
      try {
        const path = DATA_DIR + "/" + name;
        if (this.module.FS.analyzePath(path).exists) bytes = this.module.FS.readFile(path);
      } finally {
        this.releaseFilesLock();
      }
      if (bytes) download(bytes, name, "application/octet-stream");
      else alert("There is no " + name + " in this browser yet.");
    }

    // The page ------------------------------------------------------------

    queue(event) {
      // A move that follows a move with the same buttons replaces it: the
      // program needs only where the pointer is now.
      const last = this.events[this.events.length - 1];
      if (event.kind === POINTER && event.move && last && last.kind === POINTER && last.move &&
          last.buttons === event.buttons)
        this.events[this.events.length - 1] = event;
      else this.events.push(event);
      if (this.wake) this.wake();
    }

    // Keys go to the PC while its program runs, except the browser's own
    // and those typed into the page's controls.
    forThePc(e) {
      if (BROWSER_KEYS.has(e.code) || e.metaKey || this.stats.ended !== null) return false;
      const t = e.target;
      return !(t && (t.tagName === "INPUT" || t.tagName === "TEXTAREA" || t.tagName === "SELECT"));
    }

    pointer(e, move) {
      const r = this.canvas.getBoundingClientRect();
      if (r.width <= 0 || r.height <= 0) return;
      const x = Math.floor((e.clientX - r.left) * this.canvas.width / r.width);
      const y = Math.floor((e.clientY - r.top) * this.canvas.height / r.height);
      this.queue({ kind: POINTER, move, x: Math.max(0, Math.min(this.canvas.width - 1, x)),
                   y: Math.max(0, Math.min(this.canvas.height - 1, y)), buttons: e.buttons & 7 });
    }

    listen() {
      window.addEventListener("keydown", (e) => {
        if (!this.forThePc(e)) return;
        e.preventDefault();
        this.speaker.unlock();
        if (!e.repeat) this.pendingKeyTime = e.timeStamp;
        this.queue({ kind: KEY_DOWN, code: e.code, repeat: e.repeat, flags: flagsOf(e) });
      });
      window.addEventListener("keyup", (e) => {
        if (!this.forThePc(e)) return;
        e.preventDefault();
        this.queue({ kind: KEY_UP, code: e.code, repeat: false, flags: flagsOf(e) });
      });
      window.addEventListener("focus", () => this.queue({ kind: FOCUS, flags: 0 }));
      const c = this.canvas;
      c.addEventListener("pointermove", (e) => this.pointer(e, true));
      c.addEventListener("pointerdown", (e) => {
        this.speaker.unlock();
        c.focus();
        c.setPointerCapture(e.pointerId);
        this.pointer(e, false);
        e.preventDefault();
      });
      c.addEventListener("pointerup", (e) => this.pointer(e, false));
      c.addEventListener("contextmenu", (e) => e.preventDefault());
      // The room for the screen changes with the tab, the toolbar's lines
      // and full screen alike.
      new ResizeObserver(() => this.fit()).observe(document.getElementById("stage"));

      const button = (id, action) => {
        const b = document.getElementById(id);
        b.addEventListener("click", () => {
          b.blur();  // keys go to the PC again, not to the button
          action();
        });
      };
      button("full-screen", () => this.fullScreen());
      button("screenshot", () => this.screenshot());
      button("again", () => location.reload());
      for (const name of this.files) {
        const id = fileId(name);
        button("download-" + id, () => this.downloadFile(name));
        const input = document.getElementById("upload-" + id);
        button("load-" + id, () => input.click());
        input.addEventListener("change", async () => {
          const file = input.files[0];
          input.value = "";
          if (!file) return;
          const ok = await this.uploadFile(name, new Uint8Array(await file.arrayBuffer()));
          if (ok !== 0) alert(name + " could not be stored in this browser.");
        });
      }
    }

    // Square pixels, the largest whole scale that fits below the toolbar
    // (or the whole screen, in full screen); smaller than 1x, the largest
    // size of the screen's shape.
    fit() {
      const stage = document.getElementById("stage");
      const w = this.canvas.width, h = this.canvas.height;
      const roomW = stage.clientWidth, roomH = stage.clientHeight;
      let scale = Math.floor(Math.min(roomW / w, roomH / h));
      if (scale < 1) scale = Math.min(roomW / w, roomH / h);
      this.canvas.style.width = Math.max(1, Math.floor(w * scale)) + "px";
      this.canvas.style.height = Math.max(1, Math.floor(h * scale)) + "px";
    }

    fullScreen() {
      const stage = document.getElementById("stage");
      if (document.fullscreenElement) return document.exitFullscreen();
      stage.requestFullscreen().then(() => {
        // Esc is the PC's while the page is full screen, where the browser allows it.
        if (navigator.keyboard && navigator.keyboard.lock) navigator.keyboard.lock().catch(() => {});
      }).catch(() => {});
    }

    screenshot() {
      this.canvas.toBlob((blob) => {
        const n = String(++this.screenshots).padStart(4, "0");
        download(blob, this.name + "-" + n + ".png", "image/png");
      }, "image/png");
    }
  }

  // The files' database commits each write to disk before it reports the
  // transaction complete, as an fsync does: browsers may otherwise report it
  // while the data is still in the operating system's cache, where a power
  // cut loses it.
  function strictDurability(IDBFS) {
    return new Promise((resolve) => IDBFS.getDB(DATA_DIR, (error, db) => {
      if (!error) {
        const transaction = db.transaction.bind(db);
        db.transaction = (stores, mode, options) =>
          transaction(stores, mode, mode === "readwrite" ? { ...options, durability: "strict" } : options);
      }
      resolve();  // a database that does not open is reported by the first sync
    }));
  }

  // Mounts the files' directory from IndexedDB, then runs the program.
  window.startFifteen = async function (factory, options) {
    buildPage(options);
    const page = new Page(options);
    window.fifteenPage = page;
    const module = await factory({
      fifteen: page,
      print: (text) => console.log(text),
      printErr: (text) => console.error(text),
    });
    page.module = module;
    const { FS, IDBFS } = module;
    await strictDurability(IDBFS);
    FS.mkdir(DATA_DIR);
    FS.mount(IDBFS, {}, DATA_DIR);
    await new Promise((resolve) => FS.syncfs(true, (error) => {
      if (error) console.warn(options.name + ": no stored files could be read:", error);
      resolve();
    }));
    FS.chdir(DATA_DIR);
    page.canvas.focus();
    module.callMain(options.args || []);
  };
})();
