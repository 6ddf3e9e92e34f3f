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
  // The program's pointer, the DOS arrow the machine hands over, drawn over
  // the canvas at the screen's scale: shown while the driver shows it and
  // the user's pointer is over the canvas, where the browser's is hidden.
  let arrow = null;
  let arrowShown = false;
  let arrowOver = false;
  let arrowX = 0;
  let arrowY = 0;
  // The arrow as the machine gave it (RGBA, a byte each), and the scale it
  // is drawn at; CSS pixels per screen pixel.
  let arrowImage = null;
  let arrowScale = 0;
  let arrowRatio = 0;
  let screenPixel = 1;
  // Whether the user did something since the drawings were last written
  // back to IndexedDB, and whether that is under way.
  let unsaved = false;
  let syncing = false;

  function Canvas() {
    if (canvas) return canvas;
    canvas = document.getElementById('screen');
    context = canvas.getContext('2d', {alpha: false});
    image = context.createImageData(kWidth, kHeight);
    canvas.style.cursor = 'none';
    arrow = document.createElement('canvas');
    arrow.style.cssText = 'position: fixed; left: 0; top: 0; pointer-events: none; ' +
                          'image-rendering: pixelated; display: none';
    document.body.appendChild(arrow);
    FitCanvas();
    window.addEventListener('resize', FitCanvas);
    ListenToPointer();
    return canvas;
  }

  // The largest whole factor of device pixels that fits the canvas's place
  // (the page below its controls), centred on black: every screen pixel
  // stays a crisp square.
  function FitCanvas() {
    const ratio = window.devicePixelRatio || 1;
    const place = canvas.parentElement;
    const factor = Math.max(1, Math.floor(Math.min(place.clientWidth * ratio / kWidth,
                                                   place.clientHeight * ratio / kHeight)));
    canvas.style.width = (kWidth * factor / ratio) + 'px';
    canvas.style.height = (kHeight * factor / ratio) + 'px';
    // Centring can leave the canvas half a pixel off the grid (an odd
    // margin), where the browser blends or shifts its rows: a margin on one
    // side moves the centred canvas by half of it, onto whole CSS pixels,
    // which the browser keeps (it rounds a box's place to them).
    canvas.style.margin = '0';
    const box = canvas.getBoundingClientRect();
    const offX = Math.round(box.left) - box.left;
    const offY = Math.round(box.top) - box.top;
    canvas.style.margin = `${2 * offY}px 0 0 ${2 * offX}px`;
    screenPixel = factor / ratio;
    DrawArrow(factor, ratio);
    PlaceArrow();
  }

  // The arrow is drawn at the screen's factor in device pixels, as the
  // desktop rebuilds its cursor for each scale, so the browser shows it
  // without scaling.
  function DrawArrow(factor, ratio) {
    if (!arrowImage || (arrowScale === factor && arrowRatio === ratio)) return;
    arrowScale = factor;
    arrowRatio = ratio;
    // Whole CSS pixels in size (transparent beyond the arrow): a box of
    // half a CSS pixel is rounded, which stretches the arrow by a row.
    const width = arrowImage.width * factor;
    const height = arrowImage.height * factor;
    arrow.width = Math.round(Math.ceil(width / ratio) * ratio);
    arrow.height = Math.round(Math.ceil(height / ratio) * ratio);
    arrow.style.width = (arrow.width / ratio) + 'px';
    arrow.style.height = (arrow.height / ratio) + 'px';
    const drawing = arrow.getContext('2d');
    const picture = drawing.createImageData(arrow.width, arrow.height);
    for (let y = 0; y < height; ++y) {
      for (let x = 0; x < width; ++x) {
        const from = 4 * (Math.floor(y / factor) * arrowImage.width + Math.floor(x / factor));
        picture.data.set(arrowImage.pixels.subarray(from, from + 4), 4 * (y * arrow.width + x));
      }
    }
    drawing.putImageData(picture, 0, 0);
  }

  function PlaceArrow() {
    arrow.style.display = arrowShown && arrowOver ? 'block' : 'none';
    if (!arrowShown || !arrowOver) return;
    const box = canvas.getBoundingClientRect();
    arrow.style.transform = 'translate(' + (box.left + arrowX * screenPixel) + 'px, ' +
                            (box.top + arrowY * screenPixel) + 'px)';
  }

  Module.pintavelozSetPointerImage = function (pixels, width, height) {
    Canvas();
    arrowImage = {pixels: pixels, width: width, height: height};
    arrowScale = 0;
    FitCanvas();
  };

  Module.pintavelozPlacePointer = function (x, y) {
    Canvas();
    arrowX = x;
    arrowY = y;
    PlaceArrow();
  };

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
    Canvas();
    arrowShown = shown !== 0;
    PlaceArrow();
  };

  // The document's title is the program's; closing the tab asks first while
  // the picture holds changes no file keeps.
  let unkept = false;
  Module.pintavelozSetTitle = function (title, unkeptChanges) {
    document.title = title;
    unkept = unkeptChanges !== 0;
  };
  window.addEventListener('beforeunload', (event) => {
    if (!unkept) return;
    event.preventDefault();
    event.returnValue = '';
  });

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
      // The arrow follows at once, as the desktop's cursor does, however
      // busy the program is; the program reads the place when it polls.
      arrowX = Math.min(Math.max(x, 0), kWidth - 1);
      arrowY = Math.min(Math.max(y, 0), kHeight - 1);
      arrowOver = x >= 0 && y >= 0 && x < kWidth && y < kHeight;
      PlaceArrow();
      Module._pintaveloz_pointer(x, y, buttons);
    };
    canvas.addEventListener('pointerdown', (event) => {
      StartAudio();
      canvas.setPointerCapture(event.pointerId);
      send(event);
      event.preventDefault();
    });
    canvas.addEventListener('pointermove', send);
    canvas.addEventListener('pointerleave', (event) => {
      if (event.pointerType !== 'mouse') return;
      arrowOver = false;
      PlaceArrow();
    });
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
  // The page's own writes into the drawings (a picture opened from the
  // user's computer, a screen grab) are kept as the user's are.
  Module.pintavelozKeepDrawings = function () {
    unsaved = true;
    Module.pintavelozIdle();
  };
  window.addEventListener('pagehide', () => Module.pintavelozIdle());
})();
