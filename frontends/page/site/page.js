// Tavrin's page: the screen at the largest whole scale, the browser's input
// handed to the program as the DOS machine's, the speaker in Web Audio, the
// program's folder kept in IndexedDB, and the commands of the bar above the
// screen. With ?script=NAME the runner plays the script NAME instead.
//
//  1. The screen and its scale
//  2. The program's turns
//  3. Input
//  4. The speaker
//  5. The folder
//  6. The bar: download, open from the computer, undo and redo
//  7. Start and end
'use strict';

(function () {
  const width = 640, height = 480;
  const folder = '/pictures';                          // the program's current directory, kept in IndexedDB
  const state = '/state';                              // XDG_STATE_HOME, where recovery pictures go, kept likewise
  const install = '/tavrin';                           // where the program and its data seem to be installed
  const canvasrect = { x1: 100, y1: 50, x2: 635, y2: 450 };  // the picture, as File > Save stores it
  const namemax = 29;                                  // the longest name the program's dialogs take

  const screen = document.getElementById('screen');
  const context = screen.getContext('2d', { alpha: false });
  const startbutton = document.getElementById('start');
  const status = document.getElementById('status');
  const params = new URLSearchParams(location.search);
  const scriptname = params.get('script');

  const page = {
    running: false,
    ended: false,
    clickedat: null,       // performance.now() of the click that started the program
    firstframeat: null,    // and of the first frame shown after it
    shots: {},             // ?script: each shot's colour numbers, by file name
    tones: [],             // every speaker change: frequency (0 silent) and program time in ms
  };
  window.tavrin = page;

  // ---- 1. The screen and its scale ----

  // Whole device pixels per screen pixel, so that pixels stay square and
  // sharp; a browser window smaller than the screen shrinks it, keeping its shape.
  function fit() {
    const stage = screen.parentElement.getBoundingClientRect();
    const ratio = window.devicePixelRatio || 1;
    const scale = Math.floor(Math.min(stage.width * ratio / width, stage.height * ratio / height));
    let w, h;
    if (scale >= 1) {
      w = width * scale / ratio;
      h = height * scale / ratio;
    } else {
      const shrink = Math.min(stage.width / width, stage.height / height);
      w = width * shrink;
      h = height * shrink;
    }
    screen.style.width = w + 'px';
    screen.style.height = h + 'px';
  }
  window.addEventListener('resize', fit);
  fit();

  function present(heap, rgba, top, bottom) {
    const rows = bottom - top + 1;
    const pixels = new Uint8ClampedArray(heap.buffer, rgba + top * width * 4, rows * width * 4);
    context.putImageData(new ImageData(pixels, width, rows), 0, top);
    if (page.firstframeat === null && page.clickedat !== null)
      page.firstframeat = performance.now();
  }

  // ---- 2. The program's turns ----

  // A turn of 0 ms comes back through a message, which browsers do not
  // slow down as they do nested timers; longer ones through a timer, and a
  // wakeable one at once when an input comes.
  const channel = new MessageChannel();
  let quick = null;
  let waking = null;
  channel.port1.onmessage = function () {
    const resume = quick;
    quick = null;
    if (resume) carryon(resume);
  };

  // The program ends the process with exit(), which the runtime throws up
  // through whatever resumed the program: the end, not an error.
  function carryon(resume) {
    try {
      resume();
    } catch (e) {
      if (!(e && e.name === 'ExitStatus')) throw e;
    }
  }

  function pause(ms, wakeable, resume) {
    if (ms === 0) {
      quick = resume;
      channel.port2.postMessage(0);
      return;
    }
    let done = false;
    const finish = function () {
      if (done) return;
      done = true;
      clearTimeout(timer);
      waking = null;
      carryon(resume);
    };
    const timer = setTimeout(finish, ms);
    waking = wakeable ? finish : null;
  }

  function wake() {
    if (waking) waking();
  }

  // ---- 3. Input ----

  const named = {
    Enter: [13], Backspace: [8], Escape: [27], Tab: [9],
    ArrowUp: [0, 72], ArrowDown: [0, 80], ArrowLeft: [0, 75], ArrowRight: [0, 77],
    Home: [0, 71], End: [0, 79], PageUp: [0, 73], PageDown: [0, 81], Insert: [0, 82], Delete: [0, 83],
    F1: [0, 59], F2: [0, 60], F3: [0, 61], F4: [0, 62], F5: [0, 63],
    F6: [0, 64], F7: [0, 65], F8: [0, 66], F9: [0, 67], F10: [0, 68],
  };

  // What a PC's keyboard buffer would hold for the key, or null.
  function dosbytes(e) {
    if (e.ctrlKey || e.metaKey || e.altKey) return null;
    if (named[e.key]) return named[e.key];
    if (e.key.length === 1) {
      const c = e.key.charCodeAt(0);
      if (c >= 32 && c <= 126) return [c];
    }
    return null;
  }

  function type(bytes) {
    Module._web_key(bytes[0], bytes[1] || 0);
    wake();
  }

  document.addEventListener('keydown', function (e) {
    if (!page.running || e.target instanceof HTMLInputElement || offerdialog.open) return;
    if (history.handle(e)) return;
    const bytes = dosbytes(e);
    if (!bytes) return;
    e.preventDefault();
    type(bytes);
  });

  function toscreen(e) {
    const r = screen.getBoundingClientRect();
    return [Math.floor((e.clientX - r.left) * width / r.width), Math.floor((e.clientY - r.top) * height / r.height)];
  }

  // Buttons count only for a press that began on the screen; the browser
  // keeps sending that press's moves here until its last button is let go.
  let pressing = false;

  function pointer(e) {
    if (!page.running) return;
    const each = e.getCoalescedEvents ? e.getCoalescedEvents() : [];
    for (const step of each.length ? each : [e]) {
      const [x, y] = toscreen(step);
      Module._web_move(x, y);
    }
    Module._web_buttons(pressing ? e.buttons & 7 : 0);
    if (pressing && (e.buttons & 7) === 0) pressing = false;
    wake();
  }

  screen.addEventListener('pointerdown', function (e) {
    if (!page.running) return;
    e.preventDefault();
    screen.focus();
    screen.setPointerCapture(e.pointerId);
    pressing = true;
    pointer(e);
  });
  document.addEventListener('pointermove', pointer);
  document.addEventListener('pointerup', pointer);
  screen.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  window.addEventListener('blur', function () {  // a release the page will never see must not leave a button held
    if (!page.running) return;
    pressing = false;
    Module._web_buttons(0);
    wake();
  });

  // ---- 4. The speaker ----

  const level = 0.08;          // the square wave's amplitude, well below full scale
  const lead = 0.03;           // s between a change's program time and its sound, for the scheduling
  const rest = 2000;           // ms of silence after which the audio device is let go to sleep
  const speaker = { audio: null, wave: null, gain: null, offset: null, sleeper: null };

  function startaudio() {
    try {
      const audio = new AudioContext();
      const wave = audio.createOscillator();
      const gain = audio.createGain();
      wave.type = 'square';
      gain.gain.value = 0;
      wave.connect(gain).connect(audio.destination);
      wave.start();
      Object.assign(speaker, { audio, wave, gain });
      page.wavetype = wave.type;
    } catch (error) {
      speaker.audio = null;    // no sound: the program runs on silent
    }
  }

  // Changes keep their spacing in program time, so a 1 ms beep is a 1 ms click.
  function tone(hz, ms) {
    const s = speaker;
    page.tones.push([hz, ms]);
    if (!s.audio) return;
    clearTimeout(s.sleeper);
    if (s.audio.state === 'suspended') s.audio.resume();
    let at = ms / 1000 + s.offset;
    if (s.offset === null || at < s.audio.currentTime) {
      s.offset = s.audio.currentTime + lead - ms / 1000;
      at = ms / 1000 + s.offset;
    }
    if (hz > 0) s.wave.frequency.setValueAtTime(hz, at);
    s.gain.gain.setValueAtTime(hz > 0 ? level : 0, at);
    if (hz === 0)
      s.sleeper = setTimeout(function () { s.audio.suspend(); s.offset = null; }, rest);
  }

  // ---- 5. The folder ----

  // Files the program writes, renames or deletes in its folder are written
  // through to IndexedDB once the program gives the browser its turn.
  const store = { dirty: false, busy: false, waiters: [] };

  function persist() {
    if (store.busy || !store.dirty) return;
    store.busy = true;
    store.dirty = false;
    FS.syncfs(false, function (error) {
      store.busy = false;
      if (error) status.textContent = 'The folder could not be kept in the browser: ' + error;
      if (store.dirty) return persist();
      const waiters = store.waiters.splice(0);
      waiters.forEach(function (w) { w(); });
    });
  }

  function changed() {
    store.dirty = true;
    setTimeout(persist, 0);
  }

  function flushed() {
    return new Promise(function (resolve) {
      if (!store.dirty && !store.busy) return resolve();
      store.waiters.push(resolve);
      persist();
    });
  }

  function watch(name, writes) {
    const original = FS[name];
    FS[name] = function () {
      const result = original.apply(FS, arguments);
      if (writes(arguments[0])) changed();
      return result;
    };
  }

  // The program finds its data beside its executable, as once installed.
  function installed() {
    FS.mkdirTree(install + '/bin');
    FS.symlink(install + '/bin/tavrin', '/proc/self/exe');
  }

  function mountfolder() {
    for (const kept of [folder, state]) {
      FS.mkdir(kept);
      FS.mount(IDBFS, {}, kept);
    }
    FS.chdir(folder);
    ENV.XDG_STATE_HOME = state;
    const keptpath = (path) => String(path).startsWith(folder + '/') || String(path).startsWith(state + '/');
    watch('close', function (stream) { return (stream.flags & 3) !== 0 && keptpath(stream.path); });
    watch('rename', function () { return true; });
    watch('unlink', function () { return true; });
    Module.addRunDependency('folder');
    FS.syncfs(true, function (error) {
      if (error) status.textContent = 'The folder kept in the browser could not be read: ' + error;
      Module.removeRunDependency('folder');
    });
  }

  // A picture an earlier run kept unsaved: Restore, Keep for later or
  // Discard, as the window asks; the program waits for the answer.
  const offerdialog = document.getElementById('offer');

  function offer(kept, answer) {
    const when = new Date(kept * 1000).toLocaleString(undefined, { dateStyle: 'long', timeStyle: 'short' });
    document.getElementById('offertext').textContent = `When Tavrin ended on ${when}, the picture on its canvas ` +
      'had not been saved, and Tavrin kept it. Restore puts it on the canvas (Ctrl+Z takes it off again), ' +
      'Keep for later asks again at the next start, Discard deletes it.';
    offerdialog.querySelectorAll('button').forEach(function (b) {
      b.onclick = function () {
        offerdialog.close();
        screen.focus();
        carryon(function () { answer(Number(b.value)); });
      };
    });
    offerdialog.oncancel = function (e) { e.preventDefault(); };  // Escape is no answer
    offerdialog.showModal();
  }

  function tell(text) {
    status.textContent = text;
    console.warn('tavrin: ' + text);
  }

  // ---- 6. The bar ----

  // The title as the window's: "Tavrin 3.1 — house.dat *"; the name is
  // what the downloads are called after.
  function title(text) {
    document.title = text;
    const named = /— (.*?)( \*)?$/.exec(text);
    page.name = named ? named[1] : null;
  }

  function picturename() {
    const name = page.name || 'tempo.dat';
    return name.replace(/\.[^.]*$/, '') || 'picture';
  }

  function screenindices() {
    return HEAPU8.subarray(Module._web_screen(), Module._web_screen() + width * height);
  }

  function save(blob, name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 10000);
  }

  function downloadpng() {
    const r = canvasrect, w = r.x2 - r.x1 + 1, h = r.y2 - r.y1 + 1;
    const out = document.createElement('canvas');
    out.width = w;
    out.height = h;
    const pixels = new ImageData(w, h);
    const screenpixels = indicestorgba(screenindices());
    for (let y = 0; y < h; y++)
      pixels.data.set(screenpixels.subarray(((r.y1 + y) * width + r.x1) * 4, ((r.y1 + y) * width + r.x2 + 1) * 4), y * w * 4);
    out.getContext('2d').putImageData(pixels, 0, 0);
    out.toBlob(function (blob) { save(blob, picturename() + '.png'); }, 'image/png');
  }

  // The program's own format: the header x2 - x1 CR LF y2 - y1 CR LF, then
  // each pixel as its colour + 28, column by column.
  function downloaddump() {
    const r = canvasrect, s = screenindices();
    const header = (r.x2 - r.x1) + '\r\n' + (r.y2 - r.y1) + '\r\n';
    const bytes = new Uint8Array(header.length + (r.x2 - r.x1 + 1) * (r.y2 - r.y1 + 1));
    let k = 0;
    for (; k < header.length; k++) bytes[k] = header.charCodeAt(k);
    for (let x = r.x1; x <= r.x2; x++)
      for (let y = r.y1; y <= r.y2; y++) bytes[k++] = s[y * width + x] + 28;
    save(new Blob([bytes], { type: 'application/octet-stream' }), picturename() + '.dat');
  }

  // The machine's 16 colours, red, green and blue each.
  function indicestorgba(indices) {
    const palette = HEAPU8.subarray(Module._web_palette(), Module._web_palette() + 48);
    const out = new Uint8ClampedArray(indices.length * 4);
    for (let i = 0; i < indices.length; i++) {
      const c = (indices[i] & 15) * 3;
      out[i * 4] = palette[c];
      out[i * 4 + 1] = palette[c + 1];
      out[i * 4 + 2] = palette[c + 2];
      out[i * 4 + 3] = 255;
    }
    return out;
  }

  // A name the program's dialog can take: at most 29 characters of
  // printable ASCII without spaces, the extension kept; and one that no file
  // in the folder has yet, so that putting a file in never replaces a
  // picture: house.dat, then house~2.dat, house~3.dat.
  function dosname(name) {
    const clean = name.replace(/[^A-Za-z0-9._~-]/g, '_') || 'picture.dat';
    const dot = clean.lastIndexOf('.');
    const ext = dot > 0 && clean.length - dot <= 5 ? clean.slice(dot) : '';
    const stem = clean.slice(0, clean.length - ext.length);
    const fit = (suffix) => stem.slice(0, namemax - ext.length - suffix.length) + suffix + ext;
    let candidate = fit('');
    for (let n = 2; FS.analyzePath(folder + '/' + candidate).exists; n++) candidate = fit('~' + n);
    return candidate;
  }

  function putfile(file) {
    file.arrayBuffer().then(function (data) {
      const name = dosname(file.name);
      FS.writeFile(folder + '/' + name, new Uint8Array(data));
      changed();
      status.textContent = name + ' is in the folder';
      Module.ccall('web_open', null, ['string'], [name]);   // opened at the program's main loop, as File > Open would
      wake();
    }, function (error) {
      status.textContent = file.name + ' could not be read: ' + error;
    });
  }

  const history = {
    // The window's keys, Ctrl+Z and Ctrl+Y (or Ctrl+Shift+Z), step through the same history.
    handle(e) {
      if (!(e.ctrlKey || e.metaKey) || e.altKey) return false;
      const k = e.key.toLowerCase();
      if (k === 'z' && !e.shiftKey) this.undo();
      else if (k === 'y' || (k === 'z' && e.shiftKey)) this.redo();
      else return false;
      e.preventDefault();
      return true;
    },
    undo() { Module._web_undo(); wake(); },
    redo() { Module._web_redo(); wake(); },
  };

  function bar() {
    const click = function (id, action) {
      document.getElementById(id).addEventListener('click', function (e) {
        e.currentTarget.blur();
        if (page.running) action();
        screen.focus();
      });
    };
    click('png', downloadpng);
    click('dump', downloaddump);
    click('put', function () { document.getElementById('file').click(); });
    click('undo', function () { history.undo(); });
    click('redo', function () { history.redo(); });
    document.getElementById('file').addEventListener('change', function (e) {
      const file = e.target.files[0];
      e.target.value = '';
      if (file && page.running) putfile(file);
    });
    // A file dropped on the page comes in the same way, as on the window.
    const stage = document.getElementById('stage');
    stage.addEventListener('dragover', function (e) { e.preventDefault(); });
    stage.addEventListener('drop', function (e) {
      e.preventDefault();
      const file = e.dataTransfer.files[0];
      if (file && page.running) putfile(file);
    });
  }

  // ---- 7. Start and end ----

  function ended(code) {
    page.running = false;
    page.ended = true;
    speaker.audio && speaker.audio.close();
    flushed().then(function () {
      startbutton.textContent = 'Tavrin has ended. Click to start again';
      document.getElementById('stage').appendChild(startbutton);
      startbutton.onclick = function () { location.reload(); };
    });
  }

  function start() {
    startbutton.remove();
    page.clickedat = performance.now();
    startaudio();
    page.running = true;
    screen.focus();
    Module.callMain([]);
  }

  // The screen as the script left it, the runner drawing no frames of its own.
  function showscreen() {
    const pixels = indicestorgba(screenindices());
    context.putImageData(new ImageData(pixels, width, height), 0, 0);
  }

  function runscript() {
    startbutton.textContent = 'Playing ' + scriptname;
    startbutton.disabled = true;
    fetch(scriptname).then(function (r) {
      if (!r.ok) throw new Error('cannot fetch the script ' + scriptname);
      return r.text();
    }).then(function (text) {
      FS.writeFile('/run.script', text);
      startbutton.remove();
      page.clickedat = performance.now();
      Module.callMain(['/run.script']);
    }).catch(function (error) {
      status.textContent = String(error);
      page.ended = true;
    });
  }

  window.Module = {
    tavrin: { pause, present, tone, title, offer, tell, shot: function (name, heap, at) { page.shots[name] = heap.slice(at, at + width * height); } },
    noInitialRun: true,
    preRun: [function () {
      installed();
      if (scriptname) FS.chdir('/');
      else mountfolder();
    }],
    onRuntimeInitialized: function () {
      if (scriptname) return runscript();
      startbutton.textContent = 'Click to start';
      startbutton.disabled = false;
      startbutton.onclick = start;
    },
    onExit: function (code) {
      page.exitcode = code;
      if (scriptname) {
        showscreen();
        page.ended = true;
      } else {
        ended(code);
      }
    },
    onAbort: function (what) {
      status.textContent = 'Tavrin stopped: ' + what;
    },
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
  };
  startbutton.textContent = 'Loading…';
  startbutton.disabled = true;
  bar();
  const program = document.createElement('script');
  program.src = scriptname ? 'tavrin-script.js' : 'tavrin.js';
  program.async = true;
  document.body.appendChild(program);
})();
