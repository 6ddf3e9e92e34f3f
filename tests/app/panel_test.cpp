/*
 * Runs the program with scripted clicks on the panel and compares the screen with what the panel
 * should show. The expected pixels come from fixed probe points, from the icon sheet's bytes, or
 * from text fields drawn on a second screen. The tests of choices also read the application state,
 * so that a setting and its indicator are checked together. Every script ends with the pointer at
 * the rest point, which keeps the readout the same from run to run.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "app/widgets/text_field.h"
#include "graphics/graphics.h"
#include "platform/offscreen_display.h"
#include "tests/support/panel_points.h"
#include "tests/support/scenario.h"

namespace {

using platform::Script;
using testing_support::Session;

// A point outside the canvas, so the readout shows the measure's name.
constexpr int kRestX = testing_support::panel::kRest.x, kRestY = testing_support::panel::kRest.y;

TEST(Panel, DrawnAtStart) {
  Session session(Script().Move(kRestX, kRestY));
  ASSERT_TRUE(session.Run());
  struct Probe {
    const char* what;
    int x, y, colour;
  };
  // Palette swatches are 10 pixels apart, so swatch n is probed at x = 215 + 10n: swatch 9 at 305,
  // swatch 15 at 365. Several probes come in pairs, one on a shape and one just beside it, to pin
  // down its edge as well as its colour.
  const Probe probes[] = {
      {"canvas", 320, 150, 0},
      {"panel rim", 0, 300, 0},
      {"panel band", 1, 301, 14},
      {"panel band", 2, 302, 14},
      {"panel inner line", 3, 303, 0},
      {"panel face", 8, 308, 2},
      {"name label", 295, 332, 15},
      {"name label outline", 15, 315, 0},
      {"tool label", 95, 362, 14},
      {"readout label", 198, 362, 14},
      {"palette swatch 0", 215, 355, 0},
      {"palette swatch 9", 305, 355, 9},
      {"palette swatch 15", 365, 355, 15},
      {"palette outline", 371, 355, 0},
      {"empty pattern", 215, 385, 0},
      {"solid pattern", 225, 385, 15},
      {"thin line", 344, 385, 0},
      {"beside thin line", 346, 385, 15},
      {"thick line", 353, 385, 0},
      {"thick line", 355, 385, 0},
      {"zoom panel", 550, 400, 0},
      {"scroll block at band 0", 400, 376, 9},
      {"scroll block at band 0", 400, 385, 9},
      {"scroll track", 400, 387, 15},
      {"foreground", 445, 320, 15},
      {"background", 455, 320, 0},
      {"colour indicator frame", 439, 340, 0},
      {"thickness sample", 428, 325, 0},
      {"beside the sample", 427, 325, 15},
  };
  for (const Probe& p : probes) {
    EXPECT_EQ(session.Pixel(p.x, p.y), p.colour) << p.what << " at " << p.x << "," << p.y;
  }
  // Through the DAC the face shows EGA green and the band yellow.
  EXPECT_EQ(session.machine().vga.ShownColour(2), (platform::DacColour{0, 42, 0}));
  // DAC components run from 0 to 63, so this yellow is full red and green with a third of blue.
  EXPECT_EQ(session.machine().vga.ShownColour(14), (platform::DacColour{63, 63, 21}));
}

// The icons on the panel are the icon sheet's own images.
TEST(Panel, IconsComeFromTheIconSheet) {
  Session session(Script().Move(kRestX, kRestY));
  ASSERT_TRUE(session.Run());
  std::ifstream file(testing_support::BuiltIconSheet(), std::ios::binary);
  const std::vector<std::uint8_t> sheet{std::istreambuf_iterator<char>(file), {}};
  // The name plate is the last record and ends the sheet: 24998 + 5906 = 30904.
  ASSERT_EQ(sheet.size(), 30904u);
  graphics::Graphics& g = session.app().g;
  // Records hold whole getimage images: 6 bytes plus, for each row, four planes of whole bytes. A
  // tool icon of 29 x 29 takes 6 + 29 * 4 * 4 = 470 bytes, an arrow of 9 x 9 takes 6 + 9 * 4 * 2 =
  // 78.
  auto record = [&](std::size_t offset, std::size_t size) {
    return std::vector<std::uint8_t>(sheet.begin() + static_cast<std::ptrdiff_t>(offset),
                                     sheet.begin() + static_cast<std::ptrdiff_t>(offset + size));
  };
  // The corners given to imagesize and getimage are inclusive, hence the - 1. The result has the
  // same layout as a record, so the two compare byte for byte.
  auto on_screen = [&](int x, int y, int w, int h) {
    std::vector<std::uint8_t> image(g.imagesize(x, y, x + w - 1, y + h - 1));
    g.getimage(x, y, x + w - 1, y + h - 1, image.data());
    return image;
  };
  // Records count from 0 and the icon names from 1, so tool icon 3 starts at 2 * 470 = 940.
  EXPECT_EQ(on_screen(16, 411, 29, 29), record(2 * 470, 470)) << "LAPIZ shows tool icon 3";
  EXPECT_EQ(on_screen(111, 371, 29, 29), record(12 * 470, 470)) << "exit shows tool icon 13";
  EXPECT_EQ(on_screen(395, 393, 9, 9), record(24374 + 4 * 78, 78)) << "scroll down: arrow 5";
  EXPECT_EQ(on_screen(267, 412, 196, 59), record(24998, 5906)) << "the name plate";
}

// The labels read "LAPIZ" and "SIN.NOMBRE": the same pixels as the fields
// drawn alone.
TEST(Panel, LabelsShowToolAndPictureName) {
  Session session(Script().Move(kRestX, kRestY));
  ASSERT_TRUE(session.Run());
  // A second screen of its own, which receives nothing but the two fields.
  platform::Vga vga;
  platform::OffscreenDisplay display;
  graphics::Graphics g(vga, display);
  int driver = graphics::kVga, mode = graphics::kVgaHi;
  // The driver has to be registered before initgraph, which then needs no driver file.
  g.registerbgidriver(graphics::BuiltinDriver::EgaVga);
  g.initgraph(driver, mode, "");
  widgets::TextField name, tool;
  widgets::PlaceTextField(g, name, 15, 315, 300, 335, 15, "SIN.NOMBRE");
  widgets::PlaceTextField(g, tool, 15, 345, 100, 365, 14, "LAPIZ");
  for (int y = 315; y <= 365; ++y) {
    for (int x = 15; x <= 300; ++x) {
      // Only the two field rectangles are compared. The gap in rows 336 to 344 and the part right
      // of x = 100 in the lower rows belong to the rest of the panel, which the second screen
      // lacks.
      const bool in_field = y <= 335 || (y >= 345 && x <= 100);
      if (!in_field) continue;
      ASSERT_EQ(session.Pixel(x, y), testing_support::ScreenPixel(vga, x, y)) << x << "," << y;
    }
  }
}

// A held button repeats the choice on every pass; the left button picks the
// foreground, the right the background, and the last column of a swatch
// already picks the next colour.
TEST(Panel, ColourPatternAndThicknessChoices) {
  struct Case {
    const char* what;
    Script script;
    int foreground, background, pattern, thickness;
  };
  // The expected colours fit (x - 210) / 10 rounded down: 220 gives 1 and 262 gives 5. The far
  // edges stay in range, with 370 giving colour 15 and 331 giving pattern 11. The middle button
  // picks the background, as the right one does, and a button held across several swatches leaves
  // the last one chosen, here 4 at x = 255. Patterns take either button.
  const Case cases[] = {
      {"left at 215", Script().Click(215, 355), 0, 0, 1, 1},
      {"left at 220", Script().Click(220, 355), 1, 0, 1, 1},
      {"right at 370", Script().Click(370, 355, platform::kRightButton), 15, 15, 1, 1},
      {"middle alone", Script().Click(262, 355, platform::kMiddleButton), 15, 5, 1, 1},
      {"held across", Script().Hold(215, 355, 1, 1).Hold(236, 355, 1, 1).Hold(255, 355, 1, 1), 4, 0,
       1, 1},
      {"pattern at 331", Script().Click(331, 385), 15, 0, 11, 1},
      {"pattern at 211", Script().Click(211, 385, platform::kRightButton), 15, 0, 0, 1},
      {"thickness at 350", Script().Click(350, 385), 15, 0, 1, 1},
      {"thickness at 351", Script().Click(351, 385), 15, 0, 1, 3},
  };
  for (const Case& c : cases) {
    // The case is const and Move extends the script it is called on, so a copy is extended.
    Session session(Script(c.script).Move(kRestX, kRestY));
    ASSERT_TRUE(session.Run());
    const app::AppState& s = session.app().state;
    EXPECT_EQ(s.foreground_colour, c.foreground) << c.what;
    EXPECT_EQ(s.background_colour, c.background) << c.what;
    EXPECT_EQ(s.fill_pattern, c.pattern) << c.what;
    EXPECT_EQ(s.line_thickness, c.thickness) << c.what;
    // The indicators show the choice.
    EXPECT_EQ(session.Pixel(445, 320), c.foreground) << c.what;
    EXPECT_EQ(session.Pixel(455, 320), c.background) << c.what;
    // This column is just left of the thin sample, so it turns black only when the sample is drawn
    // thick.
    EXPECT_EQ(session.Pixel(427, 325), c.thickness == 3 ? 0 : 15) << c.what;
  }
}

// After pattern 0 the indicator's pattern swatch shows only colour 0.
TEST(Panel, EmptyPatternShowsOnlyColourZero) {
  using testing_support::panel::PaletteSwatch;
  using testing_support::panel::PatternSwatch;
  // The background is set to 15 first. With the foreground also 15 from the start, a swatch that
  // used either chosen colour would show white.
  Session session(Script()
                      .Click(PaletteSwatch(15).x, PaletteSwatch(15).y, platform::kRightButton)
                      .Click(PatternSwatch(0).x, PatternSwatch(0).y)
                      .Move(kRestX, kRestY));
  ASSERT_TRUE(session.Run());
  for (int y = 332; y <= 349; ++y) {
    for (int x = 440; x <= 460; ++x) ASSERT_EQ(session.Pixel(x, y), 0) << x << "," << y;
  }
}

}  // namespace
