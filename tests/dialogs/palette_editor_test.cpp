// The palette editor, opened from its panel button in the real main loop:
// the sliders set the colour register of the foreground colour.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/mouse_driver.h"
#include "platform/scripted/script.h"
#include "platform/vga.h"
#include "tests/support/panel_points.h"
#include "tests/support/scenario.h"

namespace {

using platform::DacColour;
using platform::kLeftButton;
using platform::kRightButton;
using platform::Script;
using testing_support::Session;
namespace panel = testing_support::panel;

constexpr int kEditorX = panel::kPaletteEditor.x, kEditorY = panel::kPaletteEditor.y;
constexpr int kSiX = 250, kSiY = 250;
constexpr int kRestX = panel::kRest.x, kRestY = panel::kRest.y;
constexpr int kPaletteY = panel::kPaletteY;
constexpr int kSliderY[3] = {170, 190, 210};  // red, green, blue
constexpr int kForeground = 5;

int PaletteX(int colour) {
  return panel::PaletteSwatch(colour).x;
}

// The editor opened on a foreground colour; the presses come after.
Script EditorOn(int colour) {
  return Script().Click(PaletteX(colour), kPaletteY).Click(kEditorX, kEditorY);
}

Script& CloseEditor(Script& script) {
  return script.Click(kSiX, kSiY).Move(kRestX, kRestY);
}

std::array<int, 3> Levels(const DacColour& c) {
  return {c.red, c.green, c.blue};
}

DacColour ShownColour(Session& s, int index) {
  return s.machine().vga.ShownColour(index);
}

std::vector<int> Screen(Session& s) {
  std::vector<int> pixels;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) pixels.push_back(s.Pixel(x, y));
  }
  return pixels;
}

// A press at the slider's left end gives 0, at its right end 63, and each
// slider sets only its own level.
TEST(PaletteEditor, SliderEndsGiveLevelsZeroAndSixtyThree) {
  struct Case {
    int slider, x, level;
  };
  const std::array<int, 3> start = Levels(platform::DefaultDacColour(kForeground));
  for (const Case c : {Case{0, 200, 0}, Case{0, 263, 63}, Case{1, 200, 0}, Case{1, 263, 63},
                       Case{2, 200, 0}, Case{2, 263, 63}, Case{1, 230, 30}}) {
    const std::string what = "slider " + std::to_string(c.slider) + " at " + std::to_string(c.x);
    Script script = EditorOn(kForeground).Click(c.x, kSliderY[c.slider]);
    Session s(CloseEditor(script));
    ASSERT_TRUE(s.Run());
    std::array<int, 3> expected = start;
    expected[c.slider] = c.level;
    EXPECT_EQ(Levels(ShownColour(s, kForeground)), expected) << what;
  }
}

// A drag along the red slider and off both its ends, and off its top and
// bottom edges, keeps the last level it had on the slider, between 0 and 63.
TEST(PaletteEditor, DraggingOffASliderKeepsTheLastLevel) {
  struct Case {
    const char* what;
    std::vector<std::array<int, 2>> drag;
    int level;
  };
  const Case cases[] = {
      {"off the right end", {{210, 170}, {250, 170}, {263, 170}, {264, 170}, {330, 170}}, 63},
      {"off the left end", {{230, 170}, {201, 170}, {199, 170}, {150, 170}}, 1},
      {"off the top", {{240, 175}, {241, 161}, {242, 160}, {245, 140}}, 41},
      {"into the panel", {{220, 170}, {300, 400}, {100, 460}}, 20},
  };
  for (const Case& c : cases) {
    Script script = EditorOn(kForeground);
    for (const auto& [x, y] : c.drag) script.Hold(x, y, kLeftButton, 3);
    Session s(CloseEditor(script));
    ASSERT_TRUE(s.Run());
    EXPECT_EQ(ShownColour(s, kForeground).red, c.level) << c.what;
  }
}

// The sliders' marks: a line at the level and the level written beside the
// slider; the old mark is wiped.
TEST(PaletteEditor, TheMarkFollowsTheLevel) {
  Script script =
      EditorOn(kForeground).Hold(210, 170, kLeftButton, 2).Hold(240, 170, kLeftButton, 2);
  Session s(script);
  ASSERT_TRUE(s.Run());
  for (int y = 161; y <= 179; ++y) {
    EXPECT_EQ(s.Pixel(240, y), 0) << "the mark at level 40, row " << y;
    EXPECT_EQ(s.Pixel(210, y), 15) << "the old mark, row " << y;
  }
}

// Foreground 0: the register that black shows is the one changed, so every
// black pixel changes, the dialog's own outlines too; no other index does.
TEST(PaletteEditor, WithForegroundZeroBlackChangesEverywhere) {
  Script script = EditorOn(0).Click(263, kSliderY[0]);
  Session s(script);
  ASSERT_TRUE(s.Run());
  EXPECT_EQ(s.Pixel(190, 150), 0) << "the popup's outline is black";
  EXPECT_EQ(Levels(ShownColour(s, 0)), (std::array<int, 3>{63, 0, 0}));
  for (int i = 1; i < 16; ++i) {
    EXPECT_EQ(ShownColour(s, i), platform::DefaultDacColour(s.machine().vga.PaletteRegister(i)))
        << "index " << i;
  }
  s.Continue(CloseEditor(script = Script()));
  EXPECT_EQ(Levels(ShownColour(s, 0)), (std::array<int, 3>{63, 0, 0}));
}

// "  SI" at once: the register, and the screen once the popup closes, as
// they were.
TEST(PaletteEditor, SiAtOnceChangesNothing) {
  for (const int colour : {0, 5, 15}) {
    Session before(Script().Click(PaletteX(colour), kPaletteY).Move(kRestX, kRestY));
    ASSERT_TRUE(before.Run());
    Script script = EditorOn(colour);
    Session s(CloseEditor(script));
    ASSERT_TRUE(s.Run());
    for (int i = 0; i < 256; ++i) {
      ASSERT_EQ(s.machine().vga.DacRegister(i), platform::DefaultDacColour(i))
          << "colour " << colour << ", register " << i;
    }
    EXPECT_TRUE(Screen(s) == Screen(before)) << "colour " << colour;
  }
}

// A slider held still sets the register once, not on every pass; a press
// beside the sliders sets nothing.
TEST(PaletteEditor, ASliderHeldStillSetsTheRegisterOnce) {
  Session s(EditorOn(kForeground).Hold(230, kSliderY[2], kLeftButton, 1));
  ASSERT_TRUE(s.Run());
  const std::uint64_t after_first = s.machine().vga.PaletteGeneration();
  s.Continue(Script().Hold(230, kSliderY[2], kLeftButton, 200).Hold(180, 230, kRightButton, 50));
  EXPECT_EQ(s.machine().vga.PaletteGeneration(), after_first);
  EXPECT_EQ(ShownColour(s, kForeground).blue, 30);
}

}  // namespace
