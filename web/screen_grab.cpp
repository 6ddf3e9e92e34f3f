// Shift+Print Screen in the page: the page raises INT 5 and CAPTURIX's own
// grabber, resident in the page itself, writes the screen as the next
// pantN.PCX into the program's current folder (C:\DIBUJOS\ unless the
// program went elsewhere), and its answer's tone sounds on the speaker.
// On the desktop the grabber is another process reached through a socket;
// a page has no other process, so the same grab runs here, between two of
// the program's steps, as the interrupt would stop it.
#include <emscripten.h>
#include <fcntl.h>

#include <algorithm>
#include <memory>

#include "grabber/grab.h"
#include "platform/dos/unique_fd.h"
#include "platform/machine.h"
#include "platform/print_screen.h"
#include "platform/speaker.h"
#include "platform/vga.h"
#include "platform/web/web_machine.h"

namespace {

// The VGA's whole state, as the desktop's machine hands it to the grabber.
std::unique_ptr<platform::VgaSnapshot> SnapshotOf(const platform::Vga& vga) {
  auto snapshot = std::make_unique<platform::VgaSnapshot>();
  snapshot->mode = vga.Mode();
  snapshot->read_map_select = static_cast<std::uint8_t>(vga.ReadMapSelect());
  for (int i = 0; i < 16; ++i) snapshot->palette_registers[i] = vga.PaletteRegister(i);
  for (int i = 0; i < 256; ++i) snapshot->dac[i] = vga.DacRegister(i);
  for (int k = 0; k < platform::kPlaneCount; ++k) {
    const std::uint8_t* plane = vga.PlaneData(k);
    std::copy(plane, plane + platform::kPlaneBytes, snapshot->planes[k].begin());
  }
  return snapshot;
}

}  // namespace

// Returns 1 when a picture was written, 0 when the grabber refused (a text
// screen, a file that could not be written) or the program has not started.
extern "C" EMSCRIPTEN_KEEPALIVE int pintaveloz_print_screen() {
  // Resident for the page's life: its count goes on from grab to grab.
  static grabber::Grabber grabber;
  platform::WebMachine* web_machine = platform::WebMachine::Current();
  if (web_machine == nullptr) return 0;
  const platform::Machine machine = web_machine->machine();
  const platform::UniqueFd folder(open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  platform::PrintScreenTone tone = grabber::kRefusedTone;
  if (folder.Valid()) tone = grabber.Grab(*SnapshotOf(machine.vga), folder.Get());
  machine.speaker.Tone(tone.frequency_hz, tone.duration_ms);
  return tone == grabber::kGrabbedTone ? 1 : 0;
}
