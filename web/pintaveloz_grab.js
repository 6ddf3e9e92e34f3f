// Shift+Print Screen in the page, and the page's "Capturar pantalla" for
// when the system takes the key for itself: CAPTURIX's grab of the screen
// as the next pantN.PCX of the program's folder (web/screen_grab.cpp).
// Runs before the program (emcc --pre-js).
(function () {
  function Names() {
    try {
      return FS.readdir('.');
    } catch (error) {
      return [];
    }
  }

  function Grab() {
    if (!Module.calledRun) return;
    const before = Names();
    const grabbed = Module._pintaveloz_print_screen() !== 0;
    const message = document.getElementById('tray-message');
    if (!grabbed) {
      message.textContent = 'No se pudo capturar la pantalla';
      return;
    }
    Module.pintavelozKeepDrawings();
    if (Module.pintavelozListPictures) Module.pintavelozListPictures();
    const name = Names().find((entry) => !before.includes(entry));
    // The folder as the program names it: C:\DIBUJOS\ for /dibujos.
    const folder = 'C:' + FS.cwd().replace(/\/$/, '').replace(/\//g, '\\').toUpperCase() + '\\';
    message.textContent = 'Pantalla capturada' + (name ? ' en ' + folder + name.toUpperCase() : '');
  }
  Module.pintavelozGrab = Grab;

  // Some systems deliver only the key's release, so a press grabs at once
  // and a release grabs only when its press never came.
  let pressSeen = false;
  window.addEventListener('keydown', (event) => {
    if (event.key !== 'PrintScreen' || !event.shiftKey) return;
    event.preventDefault();
    if (event.repeat) return;
    pressSeen = true;
    Grab();
  });
  window.addEventListener('keyup', (event) => {
    if (event.key !== 'PrintScreen') return;
    if (event.shiftKey && !pressSeen) Grab();
    pressSeen = false;
  });

  function Listen() {
    const button = document.getElementById('grab-screen');
    button.addEventListener('click', Grab);
  }
  // The script may run before the page's controls are there or after.
  if (document.readyState === 'loading') {
    window.addEventListener('DOMContentLoaded', Listen);
  } else {
    Listen();
  }
})();
