// The page's side of the web machine: the canvas, its whole-factor scale
// and letterbox, pointer and key events, the speaker, the program's files.
// Runs before the program (emcc --pre-js), in the module's own scope.
(function () {
  const kWidth = 640;
  const kHeight = 480;
  // The size of the program's buffer for a key value (web_machine.cpp).
  const kKeyBufferBytes = 64;
  let canvas = null;
  let context = null;
  let image = null;
  // Whether the user did something since the drawings were last written
  // back to IndexedDB, and whether that is under way.
  let unsaved = false;
  let syncing = false;

  function Canvas() {
    if (canvas) return canvas;
    canvas = document.getElementById('screen');
    context = canvas.getContext('2d', {alpha: false});
    image = context.createImageData(kWidth, kHeight);
    FitCanvas();
    window.addEventListener('resize', FitCanvas);
    ListenToPointer();
    return canvas;
  }

  // The largest whole factor of device pixels that fits the page, centred
  // on black: every screen pixel stays a crisp square.
  function FitCanvas() {
    const ratio = window.devicePixelRatio || 1;
    const factor = Math.max(1, Math.floor(Math.min(window.innerWidth * ratio / kWidth,
                                                   window.innerHeight * ratio / kHeight)));
    canvas.style.width = (kWidth * factor / ratio) + 'px';
    canvas.style.height = (kHeight * factor / ratio) + 'px';
  }

  Module.pintavelozShowScreen = function (shown) {
    Canvas().style.visibility = shown !== 0 ? 'visible' : 'hidden';
  };

  Module.pintavelozPutRows = function (pixels, firstRow, rows) {
    Canvas();
    const start = firstRow * kWidth * 4;
    const end = (firstRow + rows) * kWidth * 4;
    image.data.set(pixels.subarray(start, end), start);
    context.putImageData(image, 0, 0, 0, firstRow, kWidth, rows);
    if (Module.pintavelozFirstFrameMs === undefined) {
      Module.pintavelozFirstFrameMs = performance.now();
    }
  };

  // The program's wait: until an event handler wakes it (through
  // pintavelozWake) or the limit passes. An idle wait is when the page
  // writes the drawings back to the browser's storage.
  Module.pintavelozSleep = function (limitMs) {
    if (limitMs >= 250) Module.pintavelozIdle();
    return new Promise((resolve) => {
      const timer = setTimeout(() => { Module.pintavelozWake = null; resolve(); }, limitMs);
      Module.pintavelozWake = () => {
        clearTimeout(timer);
        Module.pintavelozWake = null;
        resolve();
      };
    });
  };

  Module.pintavelozShowPointer = function (shown) {
    Canvas().style.cursor = shown !== 0 ? 'default' : 'none';
  };

  // The screen pixel under a pointer event, before the machine clamps it.
  function ScreenPoint(event) {
    const box = canvas.getBoundingClientRect();
    return [Math.floor((event.clientX - box.left) * kWidth / box.width),
            Math.floor((event.clientY - box.top) * kHeight / box.height)];
  }

  // The pointer's buttons are numbered as the DOS driver's (1 left, 2
  // right, 4 middle); a finger or a pen touching is the left button.
  function ListenToPointer() {
    const send = (event) => {
      unsaved = true;
      const [x, y] = ScreenPoint(event);
      const buttons = event.pointerType === 'mouse' ? (event.buttons & 7)
                                                    : (event.buttons !== 0 ? 1 : 0);
      Module._pintaveloz_pointer(x, y, buttons);
    };
    canvas.addEventListener('pointerdown', (event) => {
      StartAudio();
      canvas.setPointerCapture(event.pointerId);
      send(event);
      event.preventDefault();
    });
    canvas.addEventListener('pointermove', send);
    canvas.addEventListener('pointerup', send);
    canvas.addEventListener('pointercancel', (event) => {
      const [x, y] = ScreenPoint(event);
      Module._pintaveloz_pointer(x, y, 0);
    });
    canvas.addEventListener('contextmenu', (event) => event.preventDefault());
  }

  window.addEventListener('keydown', (event) => {
    StartAudio();
    if (event.isComposing || !Module.calledRun) return;
    unsaved = true;
    const modifiers = (event.ctrlKey ? 1 : 0) | (event.altKey ? 2 : 0);
    // Called directly, not through ccall: while the program sleeps in its
    // wait, ccall would take the call for an asynchronous one and keep its
    // stack space until the program ends.
    stringToUTF8(event.key, Module._pintaveloz_key_buffer(), kKeyBufferBytes);
    if (Module._pintaveloz_key(modifiers)) event.preventDefault();
  });

  // Web Audio may only start after the user's first gesture; tones before
  // it are skipped, as with no sound card.
  let audio = null;
  let nextToneAt = 0;
  function StartAudio() {
    if (audio) return;
    const AudioContext = window.AudioContext || window.webkitAudioContext;
    if (!AudioContext) return;
    audio = new AudioContext();
  }

  Module.pintavelozTone = function (frequencyHz, durationMs) {
    if (!audio || audio.state !== 'running') return;
    const start = Math.max(audio.currentTime, nextToneAt);
    const end = start + durationMs / 1000;
    const oscillator = audio.createOscillator();
    const gain = audio.createGain();
    oscillator.type = 'square';
    oscillator.frequency.value = frequencyHz;
    gain.gain.value = 0.1;
    oscillator.connect(gain).connect(audio.destination);
    oscillator.start(start);
    oscillator.stop(end);
    nextToneAt = end;
  };

  // The program's files: iconos.pic in /pintavel (fetched beside the page
  // unless the single-file form carries it), the drawings in /dibujos,
  // kept in IndexedDB.
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    if (!FS.analyzePath('/pintavel').exists) FS.mkdir('/pintavel');
    FS.mkdir('/dibujos');
    if (typeof IDBFS !== 'undefined' && typeof indexedDB !== 'undefined') {
      FS.mount(IDBFS, {}, '/dibujos');
      addRunDependency('dibujos');
      FS.syncfs(true, () => removeRunDependency('dibujos'));
    }
    if (!FS.analyzePath('/pintavel/iconos.pic').exists) {
      addRunDependency('iconos.pic');
      fetch('iconos.pic')
          .then((response) => response.ok ? response.arrayBuffer() : Promise.reject())
          .then((bytes) => FS.writeFile('/pintavel/iconos.pic', new Uint8Array(bytes)))
          .catch(() => {})
          .finally(() => removeRunDependency('iconos.pic'));
    }
  });

  // A picture saved stays after a reload: the DOS layer's fsync of a saved
  // file writes the folder back to IndexedDB (IDBFS under Asyncify); once
  // the program has gone idle after the user did something, the page does
  // it too, for whatever was written without one.
  Module.pintavelozIdle = function () {
    if (!unsaved || syncing || typeof IDBFS === 'undefined') return;
    unsaved = false;
    syncing = true;
    FS.syncfs(false, () => { syncing = false; });
  };
  window.addEventListener('pagehide', () => Module.pintavelozIdle());
})();
