// Every outline is drawn in XOR and nothing is saved under it, so each
// drawing must be exactly undone by the next one.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "app/trackers/tracker_set.h"
#include "tests/trackers/scramble.h"
#include "tests/trackers/screen.h"

namespace trackers::testing {
namespace {

constexpr int kCanvasBytes = 300 * platform::kBytesPerRow;

// True when rows 300.. of the screen, the control panel, are as in `before`.
bool PanelUntouched(const Planes& before, const Planes& after) {
  for (int k = 0; k < platform::kPlaneCount; ++k) {
    if (!std::equal(before[k].begin() + kCanvasBytes, before[k].end(),
                    after[k].begin() + kCanvasBytes)) {
      return false;
    }
  }
  return true;
}

class XorDrawing : public ::testing::TestWithParam<TrackerKind> {
 protected:
  Screen screen_;
  TrackerSet trackers_{screen_.graphics()};
  Tracker& tracker() { return trackers_.Get(GetParam()); }
};

// Catches a Draw whose second call does not erase the first (a shape that
// depends on the screen, a vertex or corner inverted an even number of
// times, a second phase drawn only once), and outlines that leak out of the
// canvas window into the panel.
TEST_P(XorDrawing, DrawTwiceRestoresTheScreenInAnyState) {
  std::mt19937 random(1234 + static_cast<int>(GetParam()));
  for (int trial = 0; trial < 40; ++trial) {
    screen_.FillRandom(random);
    Scramble(trackers_, GetParam(), random);
    const Planes before = screen_.Snapshot();
    tracker().Draw();
    const Planes drawn = screen_.Snapshot();
    ASSERT_TRUE(PanelUntouched(before, drawn)) << "trial " << trial;
    tracker().Draw();
    ASSERT_TRUE(screen_.Snapshot() == before) << "trial " << trial;
  }
}

// Catches Show drawing again over a visible outline (which would erase it)
// and Hide drawing over a hidden one (which would leave a stray outline).
TEST_P(XorDrawing, ShowAndHideDrawOnlyOnAChangeOfVisibility) {
  std::mt19937 random(99);
  screen_.FillRandom(random);
  PlaceInside(trackers_, GetParam());
  const Planes blank = screen_.Snapshot();

  tracker().Hide();
  EXPECT_TRUE(screen_.Snapshot() == blank) << "Hide on a hidden tracker drew";
  EXPECT_FALSE(tracker().visible);

  tracker().Show();
  const Planes shown = screen_.Snapshot();
  EXPECT_FALSE(shown == blank) << "Show drew nothing";
  EXPECT_TRUE(tracker().visible);
  tracker().Show();
  EXPECT_TRUE(screen_.Snapshot() == shown) << "Show on a visible tracker drew";

  tracker().Hide();
  EXPECT_TRUE(screen_.Snapshot() == blank);
  EXPECT_FALSE(tracker().visible);
}

enum class Change { Set, Track, Shift };

// The change through its wrapper, which keeps the outline where it belongs.
void ApplyVisibly(Tracker& tracker, Change change) {
  switch (change) {
    case Change::Set:
      tracker.SetVisibly(200, 150, 240, 190, 10);
      break;
    case Change::Track:
      tracker.TrackVisibly(210, 40);
      break;
    case Change::Shift:
      tracker.ShiftVisibly(17, -23);
      break;
  }
}

// Catches a visible outline left behind at its old place, or not redrawn at
// the new one, when the shape changes through the wrappers; and wrappers that
// draw a hidden tracker.
TEST_P(XorDrawing, VisiblyWrappersMoveTheOutlineAndKeepVisibility) {
  std::mt19937 random(7);
  for (const Change change : {Change::Set, Change::Track, Change::Shift}) {
    SCOPED_TRACE(static_cast<int>(change));
    screen_.FillRandom(random);
    PlaceInside(trackers_, GetParam());
    const Planes blank = screen_.Snapshot();

    tracker().Show();
    ApplyVisibly(tracker(), change);
    EXPECT_TRUE(tracker().visible);
    tracker().Draw();  // takes off the outline at the new place
    EXPECT_TRUE(screen_.Snapshot() == blank) << "the old outline stayed";
    tracker().Draw();
    tracker().Hide();
    EXPECT_TRUE(screen_.Snapshot() == blank);

    ApplyVisibly(tracker(), change);
    EXPECT_FALSE(tracker().visible);
    EXPECT_TRUE(screen_.Snapshot() == blank) << "a hidden tracker was drawn";
  }
}

// Catches a Draw that inherits the caller's write mode, colour or thickness:
// a copy-mode or thick drawing could not be erased by drawing again.
TEST_P(XorDrawing, DrawSelectsItsOwnWriteModeColourAndLine) {
  std::mt19937 random(5);
  screen_.FillRandom(random);
  PlaceInside(trackers_, GetParam());
  const Planes blank = screen_.Snapshot();
  tracker().Draw();
  const Planes reference = screen_.Snapshot();
  tracker().Draw();

  graphics::Graphics& graphics = screen_.graphics();
  graphics.setwritemode(graphics::WriteMode::Copy);
  graphics.setcolor(3);
  graphics.setlinestyle(graphics::kSolidLine, 0, graphics::kThickWidth);
  tracker().Draw();
  EXPECT_TRUE(screen_.Snapshot() == reference);
  graphics.setwritemode(graphics::WriteMode::Copy);
  tracker().Draw();
  EXPECT_TRUE(screen_.Snapshot() == blank);
}

INSTANTIATE_TEST_SUITE_P(AllTrackers, XorDrawing, ::testing::ValuesIn(kAllKinds),
                         [](const auto& info) {
                           std::string name = KindName(info.param);
                           std::erase(name, '-');
                           return name;
                         });

}  // namespace
}  // namespace trackers::testing
