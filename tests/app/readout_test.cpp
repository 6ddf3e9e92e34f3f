#include "app/readout.h"

#include <gtest/gtest.h>

#include "tests/support/panel_points.h"
#include "tests/support/scenario.h"

namespace {

using platform::Script;
using testing_support::Session;
using testing_support::panel::kReadout;
using testing_support::panel::kRest;
using testing_support::panel::kScrollDown;

TEST(Readout, TextOfAPicturePixel) {
  struct Case {
    int column, row;
    bool centimetres;
    double x_factor, y_factor;
    const char* text;
  };
  const Case cases[] = {
      {5, 7, false, 0.0365, 0.0355, "  5p   7p"},
      {0, 135, false, 0.0365, 0.0355, "  0p 135p"},
      {639, 479, false, 0.0365, 0.0355, "639p 479p"},
      {200, 200, true, 0.0365, 0.0355, " 7.3c 7.1c"},
      {200, 200, true, 0.0175, 0.021, " 3.5c 4.2c"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(app::ReadoutText(c.column, c.row, c.centimetres, c.x_factor, c.y_factor), c.text);
  }
}

// Over the canvas the label shows the picture pixel at the band; elsewhere
// the measure's name; a click on the label switches the measure once, even
// while the button is held.
TEST(Readout, FollowsThePointerAndSwitchesMeasure) {
  Session session(Script()
                      .Click(kScrollDown.x, kScrollDown.y)  // down one band
                      .Click(kScrollDown.x, kScrollDown.y)
                      .Click(kScrollDown.x, kScrollDown.y)
                      .Move(0, 0));
  ASSERT_TRUE(session.Run());
  EXPECT_EQ(session.app().state.readout_label, "  0p 135p");

  session.Continue(Script().Move(kRest.x, kRest.y));
  EXPECT_EQ(session.app().state.readout_label, "PUNTOS");

  session.Continue(Script()
                       .Hold(kReadout.x, kReadout.y, platform::kLeftButton, 4)
                       .Move(kReadout.x, kReadout.y)
                       .Move(200, 200));
  EXPECT_TRUE(session.app().state.centimetres);
  EXPECT_EQ(session.app().state.readout_label, " 7.3c11.9c") << "column 200, row 335";
}

// The main loop asks for the readout on every pass; the same pixel again
// draws nothing, but whatever changes the text draws the label: another
// pixel, band, measure or print scale, and the pixel again after the
// measure's name was shown (a pixel remembered across those would leave a
// stale text).
TEST(Readout, TheSameTextIsNotDrawnAgain) {
  struct Case {
    const char* what;
    void (*step)(app::App& app);
    int column, row;
    bool centimetres;
    bool drawn;
  };
  const Case cases[] = {
      {"the same pixel", [](app::App&) {}, 200, 100, false, false},
      {"the next column", [](app::App& a) { a.state.pointer_x = 201; }, 201, 100, false, true},
      {"the next band", [](app::App& a) { a.state.band = 1; }, 200, 100 + 45, false, true},
      {"centimetres", [](app::App& a) { a.state.centimetres = true; }, 200, 100, true, true},
      {"another print scale",
       [](app::App& a) {
         a.state.centimetres = true;
         app::UpdateReadout(a);
         app::SetReadoutFactors(a, 2);
       },
       200, 100, true, true},
      {"back from the panel",
       [](app::App& a) {
         a.state.pointer_x = static_cast<app::Int16>(kRest.x);
         a.state.pointer_y = static_cast<app::Int16>(kRest.y);
         app::UpdateReadout(a);
         a.state.pointer_x = 200;
         a.state.pointer_y = 100;
       },
       200, 100, false, true},
  };
  Session session(Script().Move(200, 100));
  ASSERT_TRUE(session.Run());
  ASSERT_EQ(session.app().state.readout_label, "200p 100p");
  app::App& a = session.app();
  platform::Vga& vga = session.machine().vga;
  for (const Case& c : cases) {
    a.state.pointer_x = 200;
    a.state.pointer_y = 100;
    a.state.band = 0;
    a.state.centimetres = false;
    app::SetReadoutFactors(a, 0);
    app::UpdateReadout(a);
    c.step(a);
    vga.ClearChangedRows();
    app::UpdateReadout(a);
    EXPECT_EQ(a.state.readout_label,
              app::ReadoutText(c.column, c.row, c.centimetres, a.state.x_factor, a.state.y_factor))
        << c.what;
    EXPECT_EQ(vga.AnyRowChanged(), c.drawn) << c.what;
  }
}

}  // namespace
