// A line wholly inside the clip rectangle is written by its own unclipped
// path; it must give exactly the pixels and changed rows of the general path,
// which drawpoly of the same two ends takes.
#include <algorithm>
#include <array>
#include <random>
#include <tuple>
#include <vector>

#include "tests/graphics/graphics_fixture.h"

namespace graphics::testing {
namespace {

struct ViewportCase {
  const char* name;
  int left, top, right, bottom;
  Clip clip;
};

constexpr ViewportCase kViewports[] = {
    {"Screen", 0, 0, 639, 479, Clip::On},
    {"Canvas", 0, 0, 639, 299, Clip::On},
    {"Window", 101, 37, 418, 262, Clip::On},
    {"UnclippedWindow", 101, 37, 418, 262, Clip::Off},
};

struct Ends {
  Point a, b;
};

// Ends in screen coordinates that reach every branch of both paths: any two
// points, short lines of every slope, long flat lines (runs too wide for a
// short word), ends on and next to the clip and screen edges, far-away ends.
std::vector<Ends> MixedEnds(const ViewportCase& view, unsigned seed) {
  std::mt19937 random(seed);
  auto uniform = [&random](int from, int to) {
    return std::uniform_int_distribution<int>(from, to)(random);
  };
  const std::array<int, 4> edge_x = {view.left, view.right, 0, 639};
  const std::array<int, 4> edge_y = {view.top, view.bottom, 0, 479};
  auto near_edge = [&](Point p) {
    if (uniform(0, 1) == 0) p.x = edge_x[uniform(0, 3)] + uniform(-2, 2);
    if (uniform(0, 1) == 0) p.y = edge_y[uniform(0, 3)] + uniform(-2, 2);
    return p;
  };
  std::vector<Ends> ends;
  for (int i = 0; i < 1500; ++i) {
    const Point a{uniform(-4, 643), uniform(-4, 483)};
    switch (i % 5) {
      case 0:
        ends.push_back({a, {uniform(-4, 643), uniform(-4, 483)}});
        break;
      case 1:
        ends.push_back({a, {a.x + uniform(-12, 12), a.y + uniform(-12, 12)}});
        break;
      case 2:
        ends.push_back({a, {a.x + uniform(-640, 640), a.y + uniform(-4, 4)}});
        break;
      case 3:
        ends.push_back({near_edge(a), near_edge({uniform(-4, 643), uniform(-4, 483)})});
        break;
      default:
        ends.push_back({a, {uniform(-2000000000, 2000000000), uniform(-3, 3) + a.y}});
        break;
    }
  }
  return ends;
}

// The fixture's library draws with line; a second one on a VGA of its own,
// in the same state, draws the same ends with drawpoly.
class LineSpeedPathTest
    : public GraphicsTest,
      public ::testing::WithParamInterface<std::tuple<ViewportCase, int, WriteMode>> {
 protected:
  LineSpeedPathTest() {
    reference.registerbgidriver(BuiltinDriver::EgaVga);
    int driver = kVga;
    int mode = kVgaHi;
    reference.initgraph(driver, mode, "");
  }

  bool SameScreens() const {
    for (int k = 0; k < platform::kPlaneCount; ++k) {
      if (!std::equal(vga.PlaneData(k), vga.PlaneData(k) + platform::kPlaneBytes,
                      reference_vga.PlaneData(k))) {
        return false;
      }
    }
    for (int y = 0; y < platform::kScreenHeight; ++y) {
      if (vga.RowChanged(y) != reference_vga.RowChanged(y)) return false;
    }
    return true;
  }

  platform::Vga reference_vga;
  FakeDisplay reference_display;
  Graphics reference{reference_vga, reference_display};
};

TEST_P(LineSpeedPathTest, LineDrawsWhatTheGeneralPathDraws) {
  const auto& [view, thickness, mode] = GetParam();
  for (Graphics* library : {&g, &reference}) {
    library->setviewport(view.left, view.top, view.right, view.bottom, view.clip);
    library->setlinestyle(kSolidLine, 0, thickness);
    library->setwritemode(mode);
  }
  FillNoise(3, {0, 1, 6, 9, 14, 15});
  for (int k = 0; k < platform::kPlaneCount; ++k) {
    std::copy_n(vga.PlaneData(k), platform::kPlaneBytes, reference_vga.PlaneData(k));
  }
  const std::vector<Ends> ends = MixedEnds(view, 5);
  for (std::size_t i = 0; i < ends.size(); ++i) {
    const Point a{ends[i].a.x - view.left, ends[i].a.y - view.top};
    const Point b{ends[i].b.x - view.left, ends[i].b.y - view.top};
    const int colour = static_cast<int>(i * 7 % 16);
    vga.ClearChangedRows();
    reference_vga.ClearChangedRows();
    g.setcolor(colour);
    g.line(a.x, a.y, b.x, b.y);
    reference.setcolor(colour);
    const Point chain[] = {a, b};
    reference.drawpoly(chain);
    ASSERT_TRUE(SameScreens()) << "line " << i << " from " << a.x << "," << a.y << " to " << b.x
                               << "," << b.y;
  }
}

INSTANTIATE_TEST_SUITE_P(All, LineSpeedPathTest,
                         ::testing::Combine(::testing::ValuesIn(kViewports),
                                            ::testing::Values(kNormWidth, kThickWidth),
                                            ::testing::Values(WriteMode::Copy, WriteMode::Xor)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) == kThickWidth ? "Thick" : "Thin") +
                                  (std::get<2>(info.param) == WriteMode::Xor ? "Xor" : "Copy");
                         });

}  // namespace
}  // namespace graphics::testing
