// The five modal dialogs called as their callers call them, over a started
// program on the scripted machine: each leaves the pointer's counter where
// it found it, and each puts back the screen when a termination request
// unwinds it.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "app/viewports.h"
#include "dialogs/area_selection.h"
#include "dialogs/file_chooser.h"
#include "dialogs/message_box.h"
#include "dialogs/options_dialog.h"
#include "dialogs/palette_editor.h"
#include "platform/planar.h"
#include "platform/scripted/script.h"
#include "platform/termination.h"
#include "platform/vga.h"
#include "tests/support/panel_points.h"
#include "tests/support/scenario.h"

namespace {

using platform::Script;
using testing_support::Session;
using testing_support::panel::kRest;
constexpr testing_support::ScreenPoint kOptionsSi = testing_support::options::kSi;

// Whether the caller hides the pointer before the call (the area selection
// and the placement work over the whole picture with it hidden).
enum class Caller { ShowsPointer, HidesPointer };

struct Dialog {
  const char* what;
  Caller caller;
  std::function<void(app::App&)> open;
};

const std::vector<Dialog>& Dialogs() {
  static const std::vector<Dialog> dialogs = {
      {"message box", Caller::ShowsPointer,
       [](app::App& app) {
         dialogs::MessageBox(app, "IMPOSIBLE CARGAR", dialogs::MessageButtons::SiNoCancel);
       }},
      {"options dialog", Caller::ShowsPointer,
       [](app::App& app) {
         dialogs::OptionBlock block;
         block.rows = 2;
         block.count = {7, 2};
         dialogs::ChooseOptions(app, 1, block);
       }},
      {"file chooser", Caller::ShowsPointer, [](app::App& app) { dialogs::ChooseFile(app); }},
      {"palette editor", Caller::ShowsPointer, [](app::App& app) { dialogs::EditPalette(app); }},
      {"area selection", Caller::HidesPointer, [](app::App& app) { dialogs::SelectArea(app); }},
      {"placement", Caller::HidesPointer,
       [](app::App& app) {
         dialogs::PlaceRectangle(app, widgets::Region{0, 0, 319, 199});
       }},
  };
  return dialogs;
}

// What the user does in each dialog, in the order of Dialogs().
struct Use {
  Script answered;          // to the dialog's end
  Script until_terminated;  // then the system's request to end
};

std::array<Use, 6> Uses() {
  return {{
      {Script().Click(10, 10).Hold(325, 320, platform::kLeftButton, 1), Script().Click(10, 10)},
      {Script().Click(256, 266).Click(kOptionsSi.x, kOptionsSi.y), Script().Hold(256, 266, 1, 3)},
      {Script().Click(370, 245).Click(480, 270),
       Script().Click(350, 170).Keys("AB").Move(351, 170)},
      {Script().Click(230, 170).Click(250, 250), Script().Click(230, 170).Hold(250, 250, 1, 5)},
      {Script().Move(13, 21).Click(13, 21).Move(100, 50).Click(100, 50).Click(100, 50),
       Script().Move(13, 21).Click(13, 21).Move(100, 50)},
      {Script().Move(99, 45).Click(99, 45).Click(99, 45), Script().Move(99, 45).Click(99, 45)},
  }};
}

using Planes = std::array<std::vector<std::uint8_t>, platform::kPlaneCount>;

Planes VideoMemory(const platform::Vga& vga) {
  Planes planes;
  for (int k = 0; k < platform::kPlaneCount; ++k) {
    planes[k].assign(vga.PlaneData(k), vga.PlaneData(k) + platform::kPlaneBytes);
  }
  return planes;
}

// A screen whose four planes all differ, so a shifted or swapped restore
// shows.
void PaintScreen(platform::Vga& vga) {
  std::uint32_t seed = 2024;
  for (int k = 0; k < platform::kPlaneCount; ++k) {
    std::uint8_t* plane = vga.PlaneData(k);
    for (int i = 0; i < platform::kPlaneBytes; ++i) {
      seed = seed * 1664525u + 1013904223u;
      plane[i] = static_cast<std::uint8_t>(seed >> 24);
    }
  }
  vga.MarkAll();
}

// The program started and idle in its main loop, the screen painted, the
// pointer as the caller leaves it for the dialog.
void Prepare(Session& s, Caller caller) {
  ASSERT_TRUE(s.Run());
  PaintScreen(s.machine().vga);
  if (caller == Caller::HidesPointer) {
    s.app().mouse.MouseHide();
    app::SetScreenViewport(s.app().g);
  }
}

TEST(ModalDialogs, EachLeavesThePointerCounterWhereItWas) {
  const std::array<Use, 6> uses = Uses();
  for (std::size_t i = 0; i < Dialogs().size(); ++i) {
    const Dialog& d = Dialogs()[i];
    SCOPED_TRACE(d.what);
    Session s(Script().Move(kRest.x, kRest.y));
    Prepare(s, d.caller);
    const int counter = s.machine().VisibilityCounter();
    s.machine().Append(uses[i].answered);
    d.open(s.app());
    EXPECT_EQ(s.machine().VisibilityCounter(), counter);
    EXPECT_LE(s.machine().StepsLeft(), 1u) << "the dialog did not end where the script says";
  }
}

// A dialog left through a termination request (the machine's poll raises
// it) leaves nothing on the screen: video memory is byte for byte what it
// was, so the rescue copy holds the picture and not the dialog.
TEST(ModalDialogs, ATerminationInEachPutsBackTheScreen) {
  const std::array<Use, 6> uses = Uses();
  for (std::size_t i = 0; i < Dialogs().size(); ++i) {
    const Dialog& d = Dialogs()[i];
    SCOPED_TRACE(d.what);
    Session s(Script().Move(kRest.x, kRest.y));
    Prepare(s, d.caller);
    const Planes before = VideoMemory(s.machine().vga);
    s.machine().Append(Script(uses[i].until_terminated).Terminate());
    EXPECT_THROW(d.open(s.app()), platform::TerminationRequested);
    EXPECT_EQ(s.machine().StepsLeft(), 0u) << "the request came before the script's end";
    EXPECT_TRUE(VideoMemory(s.machine().vga) == before);
  }
}

}  // namespace
