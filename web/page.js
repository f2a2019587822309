// The page around the game: lays the canvas into the largest 4:3 box, reads the address
// (?replay=URL&fast=1&trace=1&seed=N&rnd=URL, or a shared replay in #replay=...), fetches the
// atlas, the baked glyphs and what the address names into the program's memory files, mirrors the saved settings
// and best into the page's storage, and offers the last game's recording. What tests read is on
// window.starvolley: done and trace once a replay has ended, error for a refused one, and the
// times the pictures were shown.
"use strict";
(() => {
  const canvas = document.getElementById("canvas");
  const message = document.getElementById("message");
  const bar = document.getElementById("bar");
  const params = new URLSearchParams(location.search);
  const state = (window.starvolley = {
    done: false,
    trace: null,
    error: null,
    recording: null, // the memory file of the latest game's recording
    shown: [], // performance.now() of each picture put on the canvas, the first ones kept
  });

  // The saved files and where the page's storage keeps them.
  const saved = {
    "/saved/config/settings.ini": "starvolley/settings.ini",
    "/saved/state/best.ini": "starvolley/best.ini",
  };
  const SESSION_REPLAY = "starvolley/replay";

  function say(text) {
    message.textContent = text;
    message.hidden = !text;
  }
  function fail(text) {
    state.error = text;
    console.error("starvolley: " + text);
    say(text);
  }

  // The largest 4:3 box in the window; whole-number factors are scaled without smoothing.
  function layOut() {
    const w = window.innerWidth, h = window.innerHeight;
    const scale = Math.min(w / 800, h / 600);
    const box = { w: Math.floor(800 * scale), h: Math.floor(600 * scale) };
    canvas.style.width = box.w + "px";
    canvas.style.height = box.h + "px";
    canvas.style.left = Math.floor((w - box.w) / 2) + "px";
    canvas.style.top = Math.floor((h - box.h) / 2) + "px";
    // At a whole number of device pixels per picture pixel, each is shown as a crisp block.
    canvas.classList.toggle("whole", (box.w * window.devicePixelRatio) % 800 === 0);
  }
  window.addEventListener("resize", layOut);
  // Full screen on F or Alt+Enter, inside the key's own event as the browser asks; the game runs
  // on, its picture fitted to the screen.
  window.addEventListener("keydown", (e) => {
    const toggle = (e.key === "Enter" && e.altKey) ||
      ((e.key === "f" || e.key === "F") && !e.altKey && !e.ctrlKey && !e.metaKey);
    if (!toggle || e.repeat) return;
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

  async function fetchText(url) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(url + ": cannot fetch: " + response.status + " " + response.statusText);
    return response.text();
  }
  async function fetchBytes(url) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(url + ": cannot fetch: " + response.status + " " + response.statusText);
    return new Uint8Array(await response.arrayBuffer());
  }

  // A shared replay: the recording deflated, in base64url, in the address's fragment.
  async function packReplay(text) {
    const stream = new Blob([text]).stream().pipeThrough(new CompressionStream("deflate-raw"));
    const bytes = new Uint8Array(await new Response(stream).arrayBuffer());
    let binary = "";
    for (const b of bytes) binary += String.fromCharCode(b);
    return btoa(binary).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
  }
  async function unpackReplay(packed) {
    const binary = atob(packed.replace(/-/g, "+").replace(/_/g, "/"));
    const bytes = Uint8Array.from(binary, (c) => c.charCodeAt(0));
    const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream("deflate-raw"));
    return new Response(stream).text();
  }

  // What the address asks the program to play: [text, name] or null.
  async function askedReplay() {
    const fragment = new URLSearchParams(location.hash.slice(1)).get("replay");
    if (fragment) {
      try {
        return [await unpackReplay(fragment), "the shared replay"];
      } catch (e) {
        throw new Error("the shared replay: the link is damaged");
      }
    }
    const url = params.get("replay");
    if (url === null) return null;
    if (url === "opened") {
      const text = sessionStorage.getItem(SESSION_REPLAY);
      if (text === null) throw new Error("the opened recording is no longer here: open it again");
      return [text, sessionStorage.getItem(SESSION_REPLAY + "/name") || "the recording"];
    }
    return [await fetchText(url), url];
  }

  window.Module = {
    canvas,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    preRun: [() => restoreSaved(Module.FS)],
    svError: fail,
    svRecording(path) {
      state.recording = path;
    },
    svRunOver(trace) {
      if (trace !== null) state.trace = trace;
      state.done = true;
      bar.hidden = false;
      say("Press Enter or click to play again");
    },
    svRunStarted() {
      state.done = false;
      say("");
    },
    svShown() {
      if (state.shown.length < 100000) state.shown.push(performance.now());
    },
    onRuntimeInitialized() {
      const atlas = fetchBytes("test.bmp");
      const glyphs = fetchBytes("glyphs.bin");
      const replay = askedReplay();
      const rndUrl = params.get("rnd");
      const rnd = rndUrl === null ? Promise.resolve(null) : fetchText(rndUrl);
      Promise.all([atlas, glyphs, replay, rnd]).then(
        ([atlasBytes, glyphBytes, replayText, rndText]) => {
          Module.FS.writeFile("/test.bmp", atlasBytes);
          Module.FS.writeFile("/glyphs.bin", glyphBytes);
          const seed = params.get("seed");
          const seedOk = seed !== null && /^[0-9]+$/.test(seed) && Number(seed) <= 4294967295;
          if (seed !== null && !seedOk) {
            fail("seed=" + seed + ": a seed is a whole number from 0 to 4294967295");
            return;
          }
          Module.ccall(
            "StartPage", null,
            ["string", "string", "string", "string", "number", "number", "number", "number"],
            [replayText ? replayText[0] : null, replayText ? replayText[1] : "",
             rndText, rndUrl || "", seedOk ? 1 : 0, seedOk ? Number(seed) >>> 0 : 0,
             params.get("fast") === "1" ? 1 : 0, params.get("trace") === "1" ? 1 : 0]);
          canvas.focus();
        },
        (e) => fail(e.message || String(e)));
    },
  };

  // The latest game's recording, as the desktop writes it.
  function recordingText() {
    if (!state.recording || !Module.FS) return null;
    try { return Module.FS.readFile(state.recording, { encoding: "utf8" }); } catch (e) { return null; }
  }
  document.getElementById("download").addEventListener("click", () => {
    const text = recordingText();
    if (text === null) return;
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([text], { type: "text/plain" }));
    link.download = "starvolley.rec";
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  });
  // The address that plays the latest game's recording, or null.
  state.shareLink = async () => {
    const text = recordingText();
    return text === null ? null : location.origin + location.pathname + "#replay=" + (await packReplay(text));
  };
  document.getElementById("share").addEventListener("click", async () => {
    const address = await state.shareLink();
    if (address === null) return;
    try {
      await navigator.clipboard.writeText(address);
      say("The link is copied.");
    } catch (e) {
      say(address);
    }
    setTimeout(() => say(""), 3000);
  });
  // On a page served by a score board (its /api/week answers), the latest game's run can be
  // sent to the board: the name is asked once and kept with the name's token in the page's
  // storage. A replay is never offered, nor a run longer than the board takes.
  const submitButton = document.getElementById("submit");
  const BOARD_NAME = "starvolley/board-name";
  const BOARD_TOKEN = "starvolley/board-token/";
  const BOARD_FRAME_CAP = 72000; // 20 minutes at 60 frames a second, as the board takes
  const isReplay = params.get("replay") !== null || location.hash.includes("replay=");
  if (!isReplay) {
    fetch("api/week").then((r) => r.ok ? r.json() : null).then((week) => {
      if (week && typeof week.seed === "number") submitButton.hidden = false;
    }, () => {});
  }
  function boardSay(text) {
    say(text);
    setTimeout(() => { if (message.textContent === text) say(""); }, 8000);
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
    const text = recordingText();
    if (text === null) return;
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
  function play(file) {
    file.text().then((text) => {
      sessionStorage.setItem(SESSION_REPLAY, text);
      sessionStorage.setItem(SESSION_REPLAY + "/name", file.name);
      location.href = location.pathname + "?replay=opened";
    });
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
