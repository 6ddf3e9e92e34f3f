// The page as the printer: a print's bytes become the page the 9-pin would
// print (drawn by the program's own renderer, web/printed_page.cpp), shown
// as a black-and-white picture the user downloads as a PNG or prints with
// the browser at the printer's size. Runs before the program (emcc
// --pre-js).
(function () {
  // The object URL of the last page's PNG, which the page's links name.
  let pngUrl = null;

  // The file name of a print of the picture C:\DIBUJOS\CASA.PCX:
  // CASA-impreso.png (SIN_NOMBRE-impreso.png for SIN.NOMBRE).
  function PageFileName(title) {
    const stem = title.slice(title.lastIndexOf('\\') + 1).replace(/\.(pcx|png)$/i, '')
                     .replace(/[^A-Za-z0-9_-]/g, '_');
    return (stem || 'dibujo') + '-impreso.png';
  }

  // CRC-32 of PNG chunks (ISO 3309).
  function Crc32(bytes) {
    let crc = 0xFFFFFFFF;
    for (const byte of bytes) {
      crc ^= byte;
      for (let k = 0; k < 8; ++k) crc = (crc >>> 1) ^ (0xEDB88320 & -(crc & 1));
    }
    return (crc ^ 0xFFFFFFFF) >>> 0;
  }

  // The browser's PNG with the page's resolution (a pHYs chunk right after
  // the header), so that it prints at the printer's size wherever it goes.
  function WithResolution(png, pixelsPerInch) {
    const kHeaderEnd = 8 + 25;  // the signature, then IHDR's 13 bytes in a chunk
    const perMetre = Math.round(pixelsPerInch / 0.0254);
    const chunk = new Uint8Array(21);
    const view = new DataView(chunk.buffer);
    view.setUint32(0, 9);
    chunk.set([0x70, 0x48, 0x59, 0x73], 4);  // "pHYs"
    view.setUint32(8, perMetre);
    view.setUint32(12, perMetre);
    chunk[16] = 1;  // the unit is the metre
    view.setUint32(17, Crc32(chunk.subarray(4, 17)));
    const bytes = new Uint8Array(png.length + chunk.length);
    bytes.set(png.subarray(0, kHeaderEnd));
    bytes.set(chunk, kHeaderEnd);
    bytes.set(png.subarray(kHeaderEnd), kHeaderEnd + chunk.length);
    return bytes;
  }

  function DrawPage(ink, width, height) {
    const page = document.createElement('canvas');
    page.width = width;
    page.height = height;
    const context = page.getContext('2d', {alpha: false});
    const picture = context.createImageData(width, height);
    const pixels = new Uint32Array(picture.data.buffer);
    const kInk = 0xFF000000;    // opaque black, as the bytes lie in memory
    const kPaper = 0xFFFFFFFF;  // opaque white
    for (let i = 0; i < ink.length; ++i) pixels[i] = ink[i] ? kInk : kPaper;
    context.putImageData(picture, 0, 0);
    return page;
  }

  // Called by the page's printer (platform/web/web_printer.cpp) when a
  // print ends, with its bytes in the program's memory for the call only.
  Module.pintavelozPrinted = function (bytes, count, title) {
    const stream = HEAPU8.slice(bytes, bytes + count);
    const result = Module._pintaveloz_render_page(bytes, count) >> 2;
    const width = HEAP32[result];
    const height = HEAP32[result + 1];
    const pixelsPerInch = HEAP32[result + 2];
    const inkAt = HEAPU32[result + 3];
    const page = DrawPage(HEAPU8.subarray(inkAt, inkAt + width * height), width, height);
    // The last print: its bytes as a printer's port would have had them,
    // its title, its page's size, and the PNG once the browser made it.
    const print = {stream: stream, title: title, width: width, height: height,
                   pixelsPerInch: pixelsPerInch, png: null};
    Module.pintavelozLastPrint = print;
    page.toBlob(async (made) => {
      const png = WithResolution(new Uint8Array(await made.arrayBuffer()), pixelsPerInch);
      if (Module.pintavelozLastPrint !== print) return;
      const blob = new Blob([png], {type: 'image/png'});
      print.png = blob;
      if (pngUrl) URL.revokeObjectURL(pngUrl);
      pngUrl = URL.createObjectURL(blob);
      const link = document.getElementById('printed-png');
      link.href = pngUrl;
      link.download = PageFileName(title);
      document.getElementById('printed-page').hidden = false;
    }, 'image/png');
  };

  // The browser's own printing of the last page, at the printer's size
  // (its pixels at their dots an inch), from the sheet's top left as the
  // printer starts.
  function PrintPage(event) {
    event.preventDefault();
    const print = Module.pintavelozLastPrint;
    if (!print || !pngUrl) return;
    let frame = document.getElementById('printed-frame');
    if (frame) frame.remove();
    frame = document.createElement('iframe');
    frame.id = 'printed-frame';
    frame.hidden = true;
    const inches = (print.width / print.pixelsPerInch).toFixed(3);
    frame.srcdoc = '<!doctype html><title>' + PageFileName(print.title) + '</title>' +
                   '<style>@page { margin: 0 } body { margin: 0 }' +
                   ' img { display: block; width: ' + inches + 'in }</style>' +
                   '<img src="' + pngUrl + '">';
    frame.addEventListener('load', () => {
      const image = frame.contentDocument.querySelector('img');
      const printNow = () => frame.contentWindow.print();
      if (image.complete) printNow();
      else image.addEventListener('load', printNow);
    });
    document.body.appendChild(frame);
  }

  function Listen() {
    document.getElementById('printed-print').addEventListener('click', PrintPage);
  }
  // The script may run before the page's controls are there or after.
  if (document.readyState === 'loading') {
    window.addEventListener('DOMContentLoaded', Listen);
  } else {
    Listen();
  }
})();
