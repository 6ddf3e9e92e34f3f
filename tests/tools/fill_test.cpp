#include <gtest/gtest.h>

#include <memory>

#include "app/app.h"
#include "tests/support/panel_points.h"
#include "tests/support/scenario.h"

namespace {

using platform::kLeftButton;
using platform::kRightButton;
using platform::Script;
using testing_support::Session;
namespace panel = testing_support::panel;

constexpr int kRestX = panel::kRest.x, kRestY = panel::kRest.y;
constexpr int kCuadrosX = panel::kCuadros.x, kCuadrosY = panel::kCuadros.y;
constexpr int kRellenoX = panel::kRelleno.x, kRellenoY = panel::kRelleno.y;
constexpr int kLineasX = panel::kLineas.x, kLineasY = panel::kLineas.y;

struct Settings {
  int foreground = 15;
  int background = 10;
  int pattern = graphics::kSolidFill;
};

// A box outline (100, 50)-(300, 200) in the foreground colour, then the
// fill tool with the settings, then the clicks.
std::unique_ptr<Session> Fill(const Settings& settings, const Script& clicks, bool outline = true) {
  Script script;
  if (outline) script.Click(kCuadrosX, kCuadrosY).Click(100, 50).Click(300, 200).Click(5, 5);
  auto session = std::make_unique<Session>(script.Click(kRellenoX, kRellenoY).Move(kRestX, kRestY));
  EXPECT_TRUE(session->Run());
  app::AppState& s = session->app().state;
  s.foreground_colour = static_cast<app::Int16>(settings.foreground);
  s.background_colour = static_cast<app::Int16>(settings.background);
  s.fill_pattern = static_cast<app::Int16>(settings.pattern);
  Script more = clicks;
  session->Continue(more.Move(kRestX, kRestY));
  return session;
}

bool SameScreen(Session& a, Session& b) {
  for (int k = 0; k < platform::kPlaneCount; ++k) {
    const std::uint8_t* pa = a.machine().vga.PlaneData(k);
    const std::uint8_t* pb = b.machine().vga.PlaneData(k);
    if (!std::equal(pa, pa + platform::kPlaneBytes, pb)) return false;
  }
  return true;
}

// The pattern is tied to screen positions: a second fill at the same place,
// a button held still, or both buttons, give the pixels of one fill.
TEST(Fill, AgainAtTheSamePlaceChangesNothing) {
  const Settings hatch{15, 12, graphics::kHatchFill};
  auto once = Fill(hatch, Script().Click(150, 100));
  const Script again[] = {
      Script().Click(150, 100).Click(150, 100),
      Script().Hold(150, 100, kLeftButton, 50),
      Script().Click(150, 100, kRightButton),
      Script().Hold(150, 100, kLeftButton | kRightButton, 5).Hold(151, 100, kLeftButton, 5),
  };
  for (const Script& clicks : again) {
    auto other = Fill(hatch, clicks);
    EXPECT_TRUE(SameScreen(*once, *other));
  }
  EXPECT_EQ(once->Pixel(150, 96), 12);  // the hatch's full row
  EXPECT_EQ(once->Pixel(152, 100), 12);
  EXPECT_EQ(once->Pixel(150, 100), 0);
  EXPECT_EQ(once->Pixel(99, 100), 0);  // outside the box
}

// A drag with the button held fills each area that the pointer crosses.
TEST(Fill, DragFillsEveryAreaCrossed) {
  auto run = Fill({}, Script().Hold(150, 100, kLeftButton, 3).Hold(400, 100, kLeftButton, 3));
  EXPECT_EQ(run->Pixel(150, 100), 10);
  EXPECT_EQ(run->Pixel(400, 100), 10);
  EXPECT_EQ(run->Pixel(100, 100), 15);
}

// The whole blank canvas is one area: filled up to the window's edges, and
// the panel and the picture rows below the window stay as they were.
TEST(Fill, StopsAtTheCanvasWindowsEdge) {
  auto run = Fill({15, 9, graphics::kSolidFill}, Script().Click(320, 150), false);
  auto reference = Fill({15, 9, graphics::kSolidFill}, Script(), false);
  for (int y : {0, 150, 299}) {
    for (int x : {0, 320, 639}) EXPECT_EQ(run->Pixel(x, y), 9) << x << ", " << y;
  }
  for (int k = 0; k < platform::kPlaneCount; ++k) {
    const std::uint8_t* a = run->machine().vga.PlaneData(k) + 300 * platform::kBytesPerRow;
    const std::uint8_t* b = reference->machine().vga.PlaneData(k) + 300 * platform::kBytesPerRow;
    EXPECT_TRUE(std::equal(a, a + 180 * platform::kBytesPerRow, b)) << "panel, plane " << k;
  }
  run->Continue(Script().Click(kLineasX, kLineasY).Move(kRestX, kRestY));
  const auto& planes = run->app().state.planes->plane;
  for (int k = 0; k < platform::kPlaneCount; ++k) {
    const std::uint8_t expected = (9 >> k) & 1 ? 0xFF : 0x00;
    EXPECT_EQ(planes[k][299 * platform::kBytesPerRow], expected) << "plane " << k;
    const auto* below = planes[k].data() + 300 * platform::kBytesPerRow;
    EXPECT_TRUE(std::all_of(below, below + 180 * platform::kBytesPerRow,
                            [](std::uint8_t b) { return b == 0; }))
        << "picture rows below the window, plane " << k;
  }
}

// Pattern 1 fills with the background colour, pattern 0 with colour 0.
TEST(Fill, SolidAndEmptyPatterns) {
  auto run = Fill({15, 9, graphics::kSolidFill}, Script().Click(150, 100));
  EXPECT_EQ(run->Pixel(150, 100), 9);
  EXPECT_EQ(run->Pixel(299, 199), 9);
  run->app().state.fill_pattern = graphics::kEmptyFill;
  run->Continue(Script().Click(150, 100).Move(kRestX, kRestY));
  for (int y = 51; y < 200; y += 7) {
    for (int x = 101; x < 300; x += 11) ASSERT_EQ(run->Pixel(x, y), 0) << x << ", " << y;
  }
  EXPECT_EQ(run->Pixel(100, 50), 15);
}

// A pattern in the border colour does not stop the fill early nor let it
// run out of its area; filling again there keeps the picture.
TEST(Fill, PatternInTheBorderColourDoesNotLeak) {
  const Settings same{15, 15, graphics::kXHatchFill};
  auto run = Fill(same, Script().Click(150, 100));
  auto twice = Fill(same, Script().Click(150, 100).Click(150, 100).Click(151, 101));
  int inside = 0;
  for (int y = 51; y < 200; ++y) {
    for (int x = 101; x < 300; ++x) inside += run->Pixel(x, y) == 15;
  }
  EXPECT_GT(inside, 0);
  EXPECT_EQ(run->Pixel(99, 100), 0);
  EXPECT_EQ(run->Pixel(320, 250), 0);
  EXPECT_TRUE(SameScreen(*run, *twice));
}

// A border in another colour than the foreground colour does not bound it:
// the fill runs over the box's outline too.
TEST(Fill, OnlyTheForegroundColourBounds) {
  auto run = Fill({14, 9, graphics::kSolidFill}, Script().Click(150, 100));
  EXPECT_EQ(run->Pixel(150, 100), 9);
  EXPECT_EQ(run->Pixel(400, 250), 9);
  EXPECT_EQ(run->Pixel(100, 50), 9);
}

}  // namespace
