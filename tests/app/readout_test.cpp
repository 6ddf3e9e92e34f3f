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

// The main loop asks for the readout on every pass; the same text again
// draws nothing, a new one draws the label.
TEST(Readout, TheSameTextIsNotDrawnAgain) {
  Session session(Script().Move(200, 100));
  ASSERT_TRUE(session.Run());
  ASSERT_EQ(session.app().state.readout_label, "200p 100p");
  platform::Vga& vga = session.machine().vga;
  vga.ClearChangedRows();
  app::UpdateReadout(session.app());
  EXPECT_FALSE(vga.AnyRowChanged()) << "the unchanged readout was drawn again";
  session.app().state.pointer_x = 201;
  app::UpdateReadout(session.app());
  EXPECT_EQ(session.app().state.readout_label, "201p 100p");
  EXPECT_TRUE(vga.AnyRowChanged());
}

}  // namespace
