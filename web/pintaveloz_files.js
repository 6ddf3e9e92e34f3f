// The page's controls for the drawings folder C:\DIBUJOS\ (/dibujos, kept
// in IndexedDB): a picture from the user's computer opened into it, and a
// picture of it downloaded. Runs before the program (emcc --pre-js).
(function () {
  const kFolder = '/dibujos';
  const kDosFolder = 'C:\\DIBUJOS\\';
  // Far more than any picture of 640 x 480 in 16 colours (a PCX is at most
  // about 300 KB); a bigger file is no drawing of the program's.
  const kMostBytes = 8 << 20;
  // O_WRONLY | O_CREAT | O_EXCL of the page's C library: a new file only.
  const kNewFileOnly = 1 | 64 | 128;
  // The characters a DOS name may hold besides capitals and digits.
  const kDosSigns = "!#$%&'()-@^_`{}~";

  function Message(text) {
    document.getElementById('tray-message').textContent = text;
  }

  // What the bytes are, as the program tells a picture by its first bytes:
  // a PNG signature, or a PCX header's first byte.
  function KindOf(bytes) {
    const png = [0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A];
    if (bytes.length >= png.length && png.every((b, i) => bytes[i] === b)) return 'PNG';
    if (bytes.length >= 128 && bytes[0] === 0x0A) return 'PCX';
    return null;
  }

  // A DOS name (8.3, capitals) for a file of the user's computer, that no
  // entry of the folder has in any case (`taken`, upper case): the stem's
  // letters without their accents, digits and DOS signs, at most eight,
  // "DIBUJO" when none is left; the extension the picture's kind. A name
  // in use is never replaced, since the page cannot give back a drawing it
  // overwrote: the stem takes a number instead (CASA.PCX, CASA1.PCX,
  // CASA2.PCX; ABCDEFG1.PCX for an eight-letter stem).
  Module.pintavelozDosName = function (hostName, kind, taken) {
    const dot = hostName.lastIndexOf('.');
    const stem = (dot > 0 ? hostName.slice(0, dot) : hostName)
                     .normalize('NFD').replace(/[\u0300-\u036f]/g, '').toUpperCase();
    let base = '';
    for (const c of stem) {
      if (/^[A-Z0-9]$/.test(c) || kDosSigns.includes(c)) base += c;
    }
    base = base.slice(0, 8) || 'DIBUJO';
    const free = (name) => !taken.includes(name);
    let name = base + '.' + kind;
    for (let n = 1; !free(name); ++n) {
      const number = String(n);
      name = base.slice(0, 8 - number.length) + number + '.' + kind;
    }
    return name;
  };

  function FolderNames() {
    try {
      return FS.readdir(kFolder).filter((name) => name !== '.' && name !== '..');
    } catch (error) {
      return [];
    }
  }

  // The pictures of the folder in the list, sorted as the program's chooser
  // lists them (without regard to case); the choice stays where it was.
  function ListPictures() {
    const list = document.getElementById('pictures');
    const chosen = list.value;
    const pictures = FolderNames()
                         .filter((name) => /\.(pcx|png)$/i.test(name) &&
                                           FS.isFile(FS.stat(kFolder + '/' + name).mode))
                         .sort((a, b) => a.toUpperCase() < b.toUpperCase() ? -1 : 1);
    list.replaceChildren(...pictures.map((name) => new Option(name, name)));
    if (pictures.includes(chosen)) list.value = chosen;
  }
  Module.pintavelozListPictures = ListPictures;

  // The picture goes in under a name of its own: written only as a new
  // file (O_EXCL), so that not even a file the program made meanwhile is
  // replaced.
  function OpenPicture(file) {
    file.arrayBuffer().then((buffer) => {
      const bytes = new Uint8Array(buffer);
      const kind = bytes.length <= kMostBytes ? KindOf(bytes) : null;
      if (!kind) {
        Message(file.name + ' no es un dibujo PCX ni PNG');
        return;
      }
      const taken = FolderNames().map((name) => name.toUpperCase());
      const name = Module.pintavelozDosName(file.name, kind, taken);
      try {
        FS.writeFile(kFolder + '/' + name, bytes, {flags: kNewFileOnly});
      } catch (error) {
        Message('No se pudo copiar ' + file.name + ' en ' + kDosFolder);
        return;
      }
      Module.pintavelozKeepDrawings();
      ListPictures();
      document.getElementById('pictures').value = name;
      Message(file.name + ' está en ' + kDosFolder + name);
    });
  }

  // The bytes are read at the moment of the click, from the page's file
  // system, where a picture the program has just saved already is (the
  // write-back to IndexedDB may still be under way).
  let downloadUrl = null;
  function DownloadPicture(event) {
    const link = event.currentTarget;
    const name = document.getElementById('pictures').value;
    let bytes = null;
    try {
      if (name) bytes = FS.readFile(kFolder + '/' + name);
    } catch (error) {
      bytes = null;
    }
    if (!bytes) {
      event.preventDefault();
      Message(name ? 'No se pudo leer ' + kDosFolder + name : 'No hay dibujo elegido');
      ListPictures();
      return;
    }
    if (downloadUrl) URL.revokeObjectURL(downloadUrl);
    downloadUrl = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
    link.href = downloadUrl;
    link.download = name;
  }

  function Listen() {
    // Keys typed in the page's controls are theirs (a list chosen with the
    // arrows), not the program's.
    const tray = document.getElementById('tray');
    tray.addEventListener('keydown', (event) => event.stopPropagation());
    // The list is read again whenever the user turns to the controls, so
    // that it holds what the program saved a moment ago.
    tray.addEventListener('pointerenter', ListPictures);
    // A control clicked gives the keys back to the program at once: the
    // canvas takes no focus, so a click there would not.
    tray.addEventListener('click', (event) => {
      if (event.target instanceof HTMLAnchorElement || event.target instanceof HTMLButtonElement) {
        event.target.blur();
      }
    });
    const input = document.getElementById('open-picture-file');
    const button = document.getElementById('open-picture');
    button.addEventListener('click', () => input.click());
    input.addEventListener('change', () => {
      for (const file of input.files) OpenPicture(file);
      input.value = '';
    });
    const list = document.getElementById('pictures');
    list.addEventListener('pointerdown', ListPictures);
    list.addEventListener('focus', ListPictures);
    list.addEventListener('change', () => list.blur());
    document.getElementById('download-picture').addEventListener('click', DownloadPicture);
  }
  // The script may run before the page's controls are there or after.
  if (document.readyState === 'loading') {
    window.addEventListener('DOMContentLoaded', Listen);
  } else {
    Listen();
  }
  Module.postRun = Module.postRun || [];
  Module.postRun.push(ListPictures);
})();
