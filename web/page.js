// The page around the game: lays the canvas into the largest 4:3 box at the screen's own pixels,
// reads the address (?replay=URL&fast=1&trace=1&seed=N&rnd=URL, or a shared replay in
// #replay=...), fetches the program, the atlas, the baked glyphs and what the address names all
// at once with a loading line, hands the texts to the program through its memory, mirrors the
// saved settings and best into the page's storage, offers the visit's games and keeps them
// there for a reload of the tab. What tests read is on window.starvolley: done and trace once
// a replay has ended, error for a refused one, and the times the pictures were shown.
"use strict";
(() => {
  const canvas = document.getElementById("canvas");
  const message = document.getElementById("message");
  const note = document.getElementById("note");
  const loading = document.getElementById("loading");
  const bar = document.getElementById("bar");
  const linkBox = document.getElementById("linkbox");
  const params = new URLSearchParams(location.search);
  const games = document.getElementById("games");
  const mark = document.getElementById("mark");
  const STRIP = 36; // CSS pixels below the picture for the bar
  const state = (window.starvolley = {
    done: false,
    trace: null,
    error: null,
    recording: null, // the memory file of the latest game's recording
    games: [], // every game of the visit on offer: its recording's memory file, or kept:KEY
    shown: [], // performance.now() of each picture put on the canvas, the first ones kept
  });

  // The longest recording the program takes (replay/recording.h): an hour of play in 8 MB.
  const MAX_RECORDING_BYTES = 8 * 1024 * 1024;
  const MAX_RECORDING_FRAMES = 216000;
  function tooLong(name) {
    return name + ": too long: a recording holds at most " + MAX_RECORDING_FRAMES +
      " frames (an hour of play) in " + MAX_RECORDING_BYTES / (1024 * 1024) + " MB";
  }

  // The saved files and where the page's storage keeps them.
  const saved = {
    "/saved/config/settings.ini": "starvolley/settings.ini",
    "/saved/state/best.ini": "starvolley/best.ini",
  };

  // The page's own lines go below the picture, beside its controls, clear of the game's text;
  // an error, with no game behind it, stands over the picture.
  function say(text) {
    note.textContent = text;
    note.hidden = !text;
  }
  // An error screen: what happened, and the way back (the title, another recording).
  function fail(text) {
    state.error = text;
    console.error("starvolley: " + text);
    loading.hidden = true;
    say("");
    message.textContent = text;
    message.hidden = false;
    document.body.classList.add("failed");
    bar.hidden = false;
  }

  // The largest 4:3 box in the window, in device pixels. At a whole number of device pixels per
  // picture pixel the canvas is the picture's size and the browser shows each pixel as a crisp
  // block; at any other size the canvas has the box's device pixels and the program scales the
  // picture into them, so the browser never smooths it.
  function layOut() {
    const ratio = window.devicePixelRatio || 1;
    // Below the picture a strip is kept for the page's controls, so they never cover the game's
    // own text; full screen is the picture's alone.
    const strip = document.fullscreenElement ? 0 : STRIP;
    const w = Math.round(window.innerWidth * ratio);
    const h = Math.max(Math.round((window.innerHeight - strip) * ratio), 1);
    let bw, bh;
    if (w * 3 <= h * 4) {
      bw = w;
      bh = Math.round(w * 3 / 4);
    } else {
      bh = h;
      bw = Math.round(h * 4 / 3);
    }
    bw = Math.max(bw, 1);
    bh = Math.max(bh, 1);
    const whole = bw % 800 === 0 && bh === bw * 3 / 4;
    const cw = whole ? 800 : bw, ch = whole ? 600 : bh;
    if (canvas.width !== cw || canvas.height !== ch) {
      canvas.width = cw;
      canvas.height = ch;
    }
    canvas.classList.toggle("whole", whole);
    canvas.style.width = bw / ratio + "px";
    canvas.style.height = bh / ratio + "px";
    canvas.style.left = Math.floor((w - bw) / 2) / ratio + "px";
    canvas.style.top = Math.floor((h - bh) / 2) / ratio + "px";
    bar.style.top = (Math.floor((h - bh) / 2) + bh) / ratio + 4 + "px";
  }
  window.addEventListener("resize", layOut);
  // A change of zoom or of screen changes the ratio without always resizing the window.
  (function watchRatio() {
    matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener("change", () => {
      layOut();
      watchRatio();
    }, { once: true });
  })();
  // Full screen on F or Alt+Enter, inside the key's own event as the browser asks; the game runs
  // on, its picture fitted to the screen.
  window.addEventListener("keydown", (e) => {
    const toggle = (e.key === "Enter" && e.altKey) ||
      ((e.key === "f" || e.key === "F") && !e.altKey && !e.ctrlKey && !e.metaKey);
    if (!toggle || e.repeat || e.target instanceof HTMLInputElement) return;
    e.preventDefault();
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    } else if (canvas.requestFullscreen) {
      canvas.requestFullscreen().catch(() => {});
    }
  }, true);
  layOut();

  // Saved files: from the page's storage into memory before the program starts, and back
  // whenever the program has replaced one.
  const mtimes = {};
  function restoreSaved(FS) {
    for (const folder of ["/saved", "/saved/config", "/saved/state", "/recordings"]) {
      try { FS.mkdir(folder); } catch (e) { /* there already */ }
    }
    for (const [path, key] of Object.entries(saved)) {
      let text = null;
      try { text = localStorage.getItem(key); } catch (e) { /* storage refused */ }
      if (text !== null) FS.writeFile(path, text);
      try { mtimes[path] = FS.stat(path).mtime.getTime(); } catch (e) { mtimes[path] = null; }
    }
  }
  function keepSaved() {
    const FS = Module.FS;
    if (!FS) return;
    for (const [path, key] of Object.entries(saved)) {
      let stamp = null;
      try { stamp = FS.stat(path).mtime.getTime(); } catch (e) { continue; }
      if (stamp === mtimes[path]) continue;
      mtimes[path] = stamp;
      try {
        localStorage.setItem(key, FS.readFile(path, { encoding: "utf8" }));
      } catch (e) {
        console.warn("starvolley: " + key + ": the page's storage refused it; kept for this visit");
      }
    }
  }
  setInterval(keepSaved, 200);
  window.addEventListener("pagehide", keepSaved);

  // The loading line: the bytes of every file the page waits for, as they come.
  const progress = { files: {}, started: performance.now() };
  function showProgress() {
    if (loading.hidden) return;
    let got = 0, total = 0, known = true;
    for (const file of Object.values(progress.files)) {
      got += file.got;
      total += file.total;
      known = known && file.total > 0;
    }
    loading.textContent = known && total > 0
      ? `Loading Starvolley\u2026 ${Math.min(100, Math.floor(got * 100 / total))}%`
      : `Loading Starvolley\u2026 ${Math.round(got / 1024)} KB`;
  }

  // Why a fetch that never got an answer failed, naming the address.
  function unreachable(url) {
    const address = new URL(url, location.href);
    if (address.origin !== location.origin) {
      return address.href + ": cannot fetch: the server at " + address.origin +
        " does not let other sites' pages read it (it sends no Access-Control-Allow-Origin " +
        "for " + location.origin + "), or cannot be reached";
    }
    return address.href + ": cannot fetch: the server cannot be reached";
  }
  // The bytes at url, counted into the loading line; past cap bytes, tooLong(name).
  async function fetchBytes(url, cap = 0, name = url) {
    let response;
    try {
      response = await fetch(url);
    } catch (e) {
      throw new Error(unreachable(url));
    }
    if (!response.ok) {
      throw new Error(url + ": cannot fetch: " + response.status + " " + response.statusText);
    }
    const total = Number(response.headers.get("Content-Length")) || 0;
    if (cap && total > cap) throw new Error(tooLong(name));
    const file = (progress.files[url] = { got: 0, total });
    return readCapped(response.body, cap, name, (n) => {
      file.got += n;
      showProgress();
    });
  }
  // A stream's bytes, read while they come; past cap bytes (0: no cap) it stops reading and
  // throws tooLong(name), so a huge file or a link that inflates without end never fills memory.
  async function readCapped(stream, cap, name, counted = () => {}) {
    const reader = stream.getReader();
    const chunks = [];
    let length = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      length += value.length;
      counted(value.length);
      if (cap && length > cap) {
        reader.cancel().catch(() => {});
        throw new Error(tooLong(name));
      }
      chunks.push(value);
    }
    const bytes = new Uint8Array(length);
    let at = 0;
    for (const chunk of chunks) {
      bytes.set(chunk, at);
      at += chunk.length;
    }
    return bytes;
  }

  // A shared replay: the recording deflated, in base64url, in the address's fragment.
  async function packReplay(bytes) {
    const stream = new Blob([bytes]).stream().pipeThrough(new CompressionStream("deflate-raw"));
    const packed = new Uint8Array(await new Response(stream).arrayBuffer());
    let binary = "";
    for (let i = 0; i < packed.length; i += 32768) {
      binary += String.fromCharCode.apply(null, packed.subarray(i, i + 32768));
    }
    return btoa(binary).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
  }
  async function unpackReplay(packed) {
    const name = "the shared replay";
    let bytes;
    try {
      bytes = Uint8Array.from(atob(packed.replace(/-/g, "+").replace(/_/g, "/")),
                              (c) => c.charCodeAt(0));
    } catch (e) {
      throw new Error(name + ": the link is damaged");
    }
    const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream("deflate-raw"));
    try {
      return await readCapped(stream, MAX_RECORDING_BYTES, name);
    } catch (e) {
      if (e.message === tooLong(name)) throw e;
      throw new Error(name + ": the link is damaged");
    }
  }

  // The page's storage for recordings, IndexedDB: it holds far more than sessionStorage's few
  // megabytes. "opened" keeps a recording opened on the page for the fresh page that plays it;
  // "games" keeps the visit's games (below).
  function pageStore() {
    return new Promise((resolve, reject) => {
      const request = indexedDB.open("starvolley", 2);
      request.onupgradeneeded = () => {
        const db = request.result;
        if (!db.objectStoreNames.contains("opened")) db.createObjectStore("opened");
        if (!db.objectStoreNames.contains("games")) {
          // Keys count up, so the lowest is the oldest game; the index lists a visit's games.
          db.createObjectStore("games", { autoIncrement: true })
            .createIndex("visit", ["visit", "number"]);
        }
      };
      request.onsuccess = () => {
        // A newer page in another tab may need the storage's next version: this one lets go.
        request.result.onversionchange = () => request.result.close();
        resolve(request.result);
      };
      request.onerror = () => reject(request.error);
      request.onblocked = () => reject(new Error("another tab holds the page's storage"));
    });
  }
  // One transaction on a store: what(store) makes its request; the promise holds the request's
  // result once the transaction is complete, or the refusal (a full quota aborts it).
  async function inStore(name, what) {
    const db = await pageStore();
    try {
      return await new Promise((resolve, reject) => {
        const transaction = db.transaction(name, "readwrite");
        const request = what(transaction.objectStore(name));
        transaction.oncomplete = () => resolve(request && request.result);
        transaction.onerror = transaction.onabort = () => reject(transaction.error);
      });
    } finally {
      db.close();
    }
  }
  const storeOpened = (what, value) => inStore("opened", (s) => what(s, value));
  const keepOpened = (file) => storeOpened((s, v) => s.put(v, "last"), file);
  const takeOpened = () => storeOpened((s) => s.get("last"));

  // The visit's games, kept in the page's storage so that a reload of the tab lists them again,
  // as the desktop keeps its recent runs: the last KEPT_GAMES games played on this site, the
  // oldest removed first. A game is kept once it has left its title, written as it is played
  // and when it ends; a watched replay is no game of the player's and is not kept. The visit is
  // the tab's: its name lives in sessionStorage, which a reload keeps and a new tab does not.
  const KEPT_GAMES = 50;
  const KEPT_EVERY_MS = 5000;
  const visit = (() => {
    // Not crypto.randomUUID: a page served over plain HTTP from another machine has none.
    const fresh = Date.now().toString(36) + "-" + Math.random().toString(36).slice(2);
    try {
      let name = sessionStorage.getItem("starvolley/visit");
      if (!name) sessionStorage.setItem("starvolley/visit", (name = fresh));
      return name;
    } catch (e) {
      return fresh; // no storage for the tab: this page's games only
    }
  })();
  const kept = {
    // This page's games: {path, number, id (its key in the store, once kept), began, size (of
    // the recording last kept), refused}.
    games: [],
    replay: false, // the run under way plays a recording
    number: 0, // the visit's last game number
    writes: Promise.resolve(),
    said: false, // a refusal has been told
  };
  // The visit's kept games, oldest first, as {id, number}, without reading their recordings.
  async function listKept() {
    const found = [];
    await inStore("games", (store) => {
      const request = store.index("visit").openKeyCursor(
        IDBKeyRange.bound([visit, -Infinity], [visit, Infinity]));
      request.onsuccess = () => {
        const cursor = request.result;
        if (!cursor) return;
        found.push({ id: cursor.primaryKey, number: cursor.key[1] });
        cursor.continue();
      };
    });
    return found.sort((x, y) => x.id - y.id);
  }
  const keptRecording = (id) => inStore("games", (store) => store.get(id))
    .then((game) => game ? game.bytes : null);
  // The oldest games go, how many told by the number kept, never the one named keep.
  function dropOldest(howMany, keep) {
    return inStore("games", (store) => {
      const count = store.count();
      count.onsuccess = () => {
        let extra = howMany(count.result);
        if (extra <= 0) return;
        store.openKeyCursor().onsuccess = (e) => {
          const cursor = e.target.result;
          if (!cursor || extra <= 0) return;
          if (cursor.primaryKey !== keep) {
            store.delete(cursor.primaryKey);
            forgetKept(cursor.primaryKey);
            extra -= 1;
          }
          cursor.continue();
        };
      };
    });
  }
  // A kept game of an earlier page of the visit, gone from the store, goes from the list too.
  function forgetKept(id) {
    const option = games.querySelector(`option[value="kept:${id}"]`);
    if (option) option.remove();
  }
  const refused = (e) => e && e.name === "QuotaExceededError";
  // The game's recording as it stands into the store; refused, the oldest game goes and it is
  // tried once more; refused again, the game is not kept and the page says so, once.
  async function writeKept(game) {
    let bytes;
    try { bytes = Module.FS.readFile(game.path); } catch (e) { return; }
    if (bytes.length === game.size) return;
    const value = { visit, number: game.number, bytes };
    const put = () => inStore("games", (store) =>
      game.id === null ? store.add(value) : store.put(value, game.id));
    try {
      let id;
      try {
        id = await put();
      } catch (e) {
        if (!refused(e)) throw e;
        await dropOldest(() => 1, game.id).catch(() => {});
        id = await put();
      }
      const added = game.id === null;
      game.id = id;
      game.size = bytes.length;
      if (added) await dropOldest((count) => count - KEPT_GAMES, id);
    } catch (e) {
      game.refused = true;
      console.warn("starvolley: game " + game.number + " is not kept for a reload: " +
                   ((e && e.message) || e));
      if (!kept.said) {
        kept.said = true;
        say("This visit's games are not all kept for a reload: the browser's storage refused " +
            (refused(e) ? "them (its quota for this site is used up)" : "them"));
      }
    }
  }
  function keepGame(game) {
    if (!game || !game.began || game.refused || kept.replay || !Module.FS) return kept.writes;
    kept.writes = kept.writes.then(() => writeKept(game), () => {});
    return kept.writes;
  }
  const currentGame = () => kept.games[kept.games.length - 1];
  // A game on offer below the picture: value, its recording's memory file or kept:KEY.
  function offerGame(value, number) {
    state.games.push(value);
    const option = document.createElement("option");
    option.value = value;
    option.textContent = "Game " + number;
    games.append(option);
    document.body.classList.add("played");
  }
  setInterval(() => keepGame(currentGame()), KEPT_EVERY_MS);
  window.addEventListener("pagehide", () => keepGame(currentGame()));

  // What the address asks the program to play: {bytes, name} or null.
  async function askedReplay() {
    const fragment = new URLSearchParams(location.hash.slice(1)).get("replay");
    if (fragment) return { bytes: await unpackReplay(fragment), name: "the shared replay" };
    const url = params.get("replay");
    if (url === null) return null;
    if (url === "opened") {
      let file = null;
      try { file = await takeOpened(); } catch (e) { /* no storage: as if gone */ }
      if (!file) throw new Error("the opened recording is no longer here: open it again");
      return file;
    }
    return { bytes: await fetchBytes(url, MAX_RECORDING_BYTES), name: url };
  }

  // Everything the page needs is asked for at once, the program beside its data.
  async function inflate(bytes) {
    const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream("gzip"));
    return new Uint8Array(await new Response(stream).arrayBuffer());
  }
  const wasm = fetchBytes("starvolley.wasm");
  const atlas = fetchBytes("test.bmp.gz").then(inflate);
  const glyphs = fetchBytes("glyphs.bin");
  const replay = askedReplay();
  const rndUrl = params.get("rnd");
  const rnd = rndUrl === null ? Promise.resolve(null) : fetchBytes(rndUrl, MAX_RECORDING_BYTES);
  // The visit's kept games are listed before the program tells its first; a storage that does
  // not answer within a second holds the game back no longer.
  const listed = Promise.race([
    listKept(),
    new Promise((done, late) => setTimeout(() => late(new Error("no answer")), 1000)),
  ]).then((found) => {
    for (const game of found) offerGame("kept:" + game.id, game.number);
    if (found.length) kept.number = found[found.length - 1].number;
  }, (e) => console.warn("starvolley: the visit's kept games cannot be listed: " +
                         ((e && e.message) || e)));
  const everything = Promise.all([atlas, glyphs, replay, rnd, listed]);
  everything.catch(() => {}); // told once the program has started
  wasm.catch((e) => fail(e.message || String(e)));
  showProgress();

  // The texts go to the program through its memory, as long as they are.
  function startProgram([atlasBytes, glyphBytes, replayFile, rndBytes]) {
    Module.FS.writeFile("/test.bmp", atlasBytes);
    Module.FS.writeFile("/glyphs.bin", glyphBytes);
    const seed = params.get("seed");
    const seedOk = seed !== null && /^[0-9]+$/.test(seed) && Number(seed) <= 4294967295;
    if (seed !== null && !seedOk) {
      fail("seed=" + seed + ": a seed is a whole number from 0 to 4294967295");
      return;
    }
    const copies = [];
    const copy = (bytes) => {
      if (!bytes) return 0;
      const at = Module._malloc(Math.max(bytes.length, 1));
      Module.HEAPU8.set(bytes, at);
      copies.push(at);
      return at;
    };
    try {
      const replayAt = copy(replayFile && replayFile.bytes);
      const rndAt = copy(rndBytes);
      loading.hidden = true;
      Module.ccall(
        "StartPage", null,
        ["number", "number", "string", "number", "number", "string", "number", "number",
         "number", "number"],
        [replayAt, replayFile ? replayFile.bytes.length : 0, replayFile ? replayFile.name : "",
         rndAt, rndBytes ? rndBytes.length : 0, rndUrl || "", seedOk ? 1 : 0,
         seedOk ? Number(seed) >>> 0 : 0, params.get("fast") === "1" ? 1 : 0,
         params.get("trace") === "1" ? 1 : 0]);
    } finally {
      for (const at of copies) Module._free(at);
    }
    canvas.focus();
  }

  window.Module = {
    canvas,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    preRun: [() => restoreSaved(Module.FS)],
    // The program fetched with the rest, counted in the loading line.
    instantiateWasm(imports, receive) {
      wasm.then((bytes) => WebAssembly.instantiate(bytes, imports))
        .then((made) => receive(made.instance, made.module))
        .catch((e) => fail("starvolley.wasm: cannot start: " + (e.message || e)));
      return {};
    },
    svError: fail,
    // Every game of the visit stays on offer, the latest chosen; the one before has ended.
    svRecording(path) {
      keepGame(currentGame());
      state.recording = path;
      kept.games.push({ path, number: ++kept.number, id: null, began: false, size: -1,
                        refused: false });
      offerGame(path, kept.number);
      games.value = path;
    },
    svGameBegan() {
      const game = currentGame();
      if (!game) return;
      game.began = true;
      keepGame(game);
    },
    // A replay is marked as one, and a click on it leaves the pointer free.
    svReplay(replay) {
      kept.replay = replay;
      state.replay = replay;
      mark.hidden = !(replay || state.watching);
      document.body.classList.toggle("replay", replay || state.watching);
    },
    // The theatre tells while it shows a recording; a game taken over from it is no replay.
    svWatching(watching) {
      state.watching = watching;
      mark.hidden = !(watching || state.replay);
      document.body.classList.toggle("replay", watching || state.replay);
    },
    svRunOver(trace) {
      keepGame(currentGame());
      if (trace !== null) state.trace = trace;
      state.done = true;
      bar.hidden = false;
      say("Press Enter or click to play again");
    },
    svRunStarted() {
      state.done = false;
      bar.hidden = false;
      say("");
    },
    svShown() {
      if (state.shown.length < 100000) state.shown.push(performance.now());
    },
    onRuntimeInitialized() {
      everything.then(startProgram, (e) => fail(e.message || String(e)));
    },
  };

  // The chosen game's recording (the latest unless another is chosen), as the desktop writes it:
  // from the program's memory, or from the page's storage for a game of an earlier page.
  async function recordingBytes() {
    const path = games.value || state.recording;
    if (!path) return null;
    if (path.startsWith("kept:")) {
      try { return await keptRecording(Number(path.slice(5))); } catch (e) { return null; }
    }
    if (!Module.FS) return null;
    try { return Module.FS.readFile(path); } catch (e) { return null; }
  }
  games.addEventListener("change", () => canvas.focus());
  document.getElementById("download").addEventListener("click", async () => {
    const bytes = await recordingBytes();
    if (bytes === null) return;
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([bytes], { type: "text/plain" }));
    link.download = "starvolley.rec";
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
    // The keys are the game's again, not the button's.
    canvas.focus();
  });
  // The address that plays the latest game's recording, or null.
  state.shareLink = async () => {
    const bytes = await recordingBytes();
    return bytes === null ? null : location.origin + location.pathname + "#replay=" + (await packReplay(bytes));
  };
  // Watch plays the chosen game in a tab of its own, so this one keeps the visit's games.
  document.getElementById("watch").addEventListener("click", async () => {
    const address = await state.shareLink();
    if (address !== null) window.open(address, "_blank");
    canvas.focus();
  });
  // Where the browser will not copy, the link stays in a field to select and copy by hand.
  function showLink(address) {
    const field = linkBox.querySelector("input");
    field.value = address;
    linkBox.hidden = false;
    field.focus();
    field.select();
  }
  document.getElementById("closelink").addEventListener("click", () => {
    linkBox.hidden = true;
    canvas.focus();
  });
  document.getElementById("share").addEventListener("click", async () => {
    const address = await state.shareLink();
    if (address === null) return;
    try {
      await navigator.clipboard.writeText(address);
      canvas.focus();
      say("The link is copied.");
      setTimeout(() => { if (note.textContent === "The link is copied.") say(""); }, 3000);
    } catch (e) {
      showLink(address);
    }
  });
  // Touch, as the mouse: a finger dragged steers by its motion, a finger down fires, and a tap of
  // two fingers pauses. The program hears them as the mouse's and the P key's events; the page
  // neither scrolls nor zooms under them.
  const touch = { last: null, pair: 0, moved: 0 };
  // The program tells a finger's motion from the mouse's by Module.svTouching.
  const mouse = (type, point, extra = {}) => {
    Module.svTouching = true;
    (type === "mouseup" ? window : canvas).dispatchEvent(
      new MouseEvent(type, { bubbles: true, button: 0, buttons: type === "mouseup" ? 0 : 1,
                             clientX: point.clientX, clientY: point.clientY, ...extra }));
    Module.svTouching = false;
  };
  canvas.addEventListener("touchstart", (e) => {
    e.preventDefault();
    if (e.touches.length >= 2) {
      // The second finger: not a steer but maybe a tap of two; the first's hold ends.
      if (touch.last) mouse("mouseup", touch.last);
      touch.last = null;
      touch.pair = performance.now();
      touch.moved = 0;
      return;
    }
    // The cursor comes under the finger on the title (its buttons are tapped where they are),
    // then the finger is down.
    touch.last = e.touches[0];
    mouse("mousemove", touch.last, { movementX: 0, movementY: 0 });
    mouse("mousedown", touch.last);
  }, { passive: false });
  canvas.addEventListener("touchmove", (e) => {
    e.preventDefault();
    if (touch.pair) {
      touch.moved += 1;
      return;
    }
    const point = e.touches[0];
    if (!touch.last || !point) return;
    mouse("mousemove", point, { movementX: point.clientX - touch.last.clientX,
                                movementY: point.clientY - touch.last.clientY });
    touch.last = point;
  }, { passive: false });
  const touchEnd = (e) => {
    e.preventDefault();
    if (e.touches.length) return;
    if (touch.pair) {
      if (performance.now() - touch.pair < 400 && touch.moved < 8) {
        for (const type of ["keydown", "keyup"]) {
          window.dispatchEvent(new KeyboardEvent(type, { key: "p", code: "KeyP", bubbles: true }));
        }
      }
      touch.pair = 0;
      return;
    }
    if (touch.last) mouse("mouseup", touch.last);
    touch.last = null;
  };
  canvas.addEventListener("touchend", touchEnd, { passive: false });
  canvas.addEventListener("touchcancel", touchEnd, { passive: false });

  // On a page served by a score board (its /api/week answers), the chosen game's run can be
  // sent to the board: the name is asked once and kept with the name's token in the page's
  // storage. A replay is never offered, nor a run longer than the board takes.
  const submitButton = document.getElementById("submit");
  const BOARD_NAME = "starvolley/board-name";
  const BOARD_TOKEN = "starvolley/board-token/";
  const BOARD_FRAME_CAP = 72000; // 20 minutes at 60 frames a second, as the board takes
  const isReplay = params.get("replay") !== null || location.hash.includes("replay=");
  // The board marks the page it serves; a plain static server is asked nothing.
  const servedByBoard = document.querySelector('meta[name="starvolley-board"]') !== null;
  if (!isReplay && servedByBoard) {
    fetch("api/week").then((r) => r.ok ? r.json() : null).then((week) => {
      if (week && typeof week.seed === "number") submitButton.hidden = false;
    }, () => {});
  }
  function boardSay(text) {
    say(text);
    setTimeout(() => { if (note.textContent === text) say(""); }, 8000);
  }
  async function waitForVerdict(id) {
    for (let tries = 0; tries < 60; tries++) {
      const run = await (await fetch("api/runs/" + id)).json();
      if (run.status === "accepted" || run.status === "hidden") {
        return "Accepted: wave " + run.wave + ", skill level " + run.level + ". See the board at /board";
      }
      if (run.status === "rejected") return "Rejected: " + run.reason;
      await new Promise((done) => setTimeout(done, 500));
    }
    return "Run " + id + " is still pending; see the board at /board";
  }
  submitButton.addEventListener("click", async () => {
    const bytes = await recordingBytes();
    if (bytes === null) return;
    const text = new TextDecoder().decode(bytes);
    const frames = text.split("\n").filter((l) => l.trim() !== "" && !l.trimStart().startsWith("#")).length;
    if (frames > BOARD_FRAME_CAP) {
      boardSay("This run is longer than the board takes (20 minutes).");
      return;
    }
    let name = localStorage.getItem(BOARD_NAME);
    if (!name) {
      name = (window.prompt("Your name on the board (1 to 24 characters):") || "").trim();
      if (!name) return;
    }
    const token = localStorage.getItem(BOARD_TOKEN + name.toLowerCase());
    const headers = { "Content-Type": "text/plain" };
    if (token) headers["X-Starvolley-Token"] = token;
    submitButton.disabled = true;
    try {
      const response = await fetch("api/runs?name=" + encodeURIComponent(name),
                                   { method: "POST", headers, body: text });
      const answer = await response.json();
      if (!response.ok) {
        if (response.status === 400 || response.status === 401) localStorage.removeItem(BOARD_NAME);
        boardSay("The board refused the run: " + answer.error);
        return;
      }
      localStorage.setItem(BOARD_NAME, name);
      if (answer.token) {
        localStorage.setItem(BOARD_TOKEN + name.toLowerCase(), answer.token);
        window.alert("The name " + name + " is yours on this board. Its token is " + answer.token +
                     "\nThis browser keeps it; keep a copy to submit under this name elsewhere.");
      }
      say("Run " + answer.id + " sent; the board is replaying it...");
      boardSay(await waitForVerdict(answer.id));
    } catch (e) {
      boardSay("The board could not be reached.");
    } finally {
      submitButton.disabled = false;
    }
  });
  // A recording chosen or dropped plays on a fresh page.
  async function play(file) {
    if (file.size > MAX_RECORDING_BYTES) {
      fail(tooLong(file.name));
      return;
    }
    const bytes = new Uint8Array(await file.arrayBuffer());
    try {
      await keepOpened({ bytes, name: file.name });
    } catch (e) {
      fail(file.name + ": the browser's storage refused to keep it for the page that plays it (" +
           (e && e.name === "QuotaExceededError" ? "its quota for this site is used up"
             : (e && e.message) || "no storage") + "); free some of this site's storage and open it again");
      return;
    }
    // A page that plays fast or traces (the tests) plays the opened one so too.
    const keep = ["fast", "trace"].filter((k) => params.get(k) === "1").map((k) => "&" + k + "=1");
    location.href = location.pathname + "?replay=opened" + keep.join("");
  }
  document.getElementById("open").addEventListener("change", (e) => {
    if (e.target.files.length) play(e.target.files[0]);
  });
  window.addEventListener("dragover", (e) => {
    e.preventDefault();
    document.body.classList.add("dragging");
  });
  window.addEventListener("dragleave", () => document.body.classList.remove("dragging"));
  window.addEventListener("drop", (e) => {
    e.preventDefault();
    document.body.classList.remove("dragging");
    if (e.dataTransfer.files.length) play(e.dataTransfer.files[0]);
  });
})();
