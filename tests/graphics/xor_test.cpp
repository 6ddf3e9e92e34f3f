// XOR outlines: the rubber bands rely on drawing twice giving the screen back
// and on drawing once inverting each pixel of the shape exactly once.
#include <random>
#include <vector>

#include "tests/graphics/graphics_fixture.h"
#include "tests/support/param_names.h"

namespace graphics::testing {
namespace {

enum class Shape { Line, Rectangle, Polyline, LinetoChain };

struct XorCase {
  Shape shape;
  int thickness;
  bool clipped;
};

class XorTest : public GraphicsTest, public ::testing::WithParamInterface<XorCase> {
 protected:
  // Draws one random shape of the case's kind in the current write mode;
  // coordinates reach beyond the viewport so that clipping is exercised.
  void DrawShape(std::mt19937& random) {
    std::uniform_int_distribution<int> x(-40, 680), y(-40, 520), small(0, 4);
    switch (GetParam().shape) {
      case Shape::Line:
        g.line(x(random), y(random), x(random), y(random));
        break;
      case Shape::Rectangle: {
        // Small ones too, where a thick outline overlaps itself.
        const int left = x(random), top = y(random);
        const bool tiny = small(random) < 2;
        g.rectangle(left, top, tiny ? left + small(random) : x(random),
                    tiny ? top + small(random) : y(random));
        break;
      }
      case Shape::Polyline: {
        // Self-crossing and doubling back, with repeated points.
        std::vector<Point> points;
        for (int i = 0; i < 2 + small(random) * 2; ++i) points.push_back({x(random), y(random)});
        points.push_back(points[1]);
        g.drawpoly(points);
        break;
      }
      case Shape::LinetoChain:
        g.moveto(x(random), y(random));
        for (int i = 0; i < 5; ++i) g.lineto(x(random), y(random));
        break;
    }
  }

  void SetUpCase() {
    g.setlinestyle(kSolidLine, 0, GetParam().thickness);
    if (GetParam().clipped) g.setviewport(0, 0, 639, 299, Clip::On);
  }
};

TEST_P(XorTest, DrawingTwiceRestoresTheScreen) {
  SetUpCase();
  FillNoise(3, {0, 5, 7, 10, 15});
  const Screen before = Snapshot();
  g.setwritemode(WriteMode::Xor);
  std::mt19937 random(21);
  for (int i = 0; i < 60; ++i) {
    g.setcolor(1 + i % 15);
    std::mt19937 again = random;
    DrawShape(random);
    DrawShape(again);
    ASSERT_EQ(Snapshot(), before) << "shape " << i;
  }
}

// Where a corner, joint or overlap was inverted twice, the XOR drawing on a
// black screen would show a hole that the copied drawing does not have. (A
// chain of lineto calls is one outline per call, so it is not among these.)
using XorOnceTest = XorTest;

TEST_P(XorOnceTest, DrawingOnceInvertsEachPixelOfTheShapeOnce) {
  SetUpCase();
  g.setcolor(10);
  std::mt19937 random(5);
  for (int i = 0; i < 60; ++i) {
    std::mt19937 again = random;
    FillScreen(0);
    g.setwritemode(WriteMode::Copy);
    DrawShape(random);
    const Screen copied = Snapshot();
    FillScreen(0);
    g.setwritemode(WriteMode::Xor);
    DrawShape(again);
    ASSERT_EQ(Snapshot(), copied) << "shape " << i;
  }
}

constexpr XorCase kOutlines[] = {
    {Shape::Line, kNormWidth, false},      {Shape::Line, kThickWidth, true},
    {Shape::Rectangle, kNormWidth, true},  {Shape::Rectangle, kThickWidth, false},
    {Shape::Rectangle, kThickWidth, true}, {Shape::Polyline, kNormWidth, false},
    {Shape::Polyline, kThickWidth, true},
};
constexpr XorCase kChains[] = {{Shape::LinetoChain, kNormWidth, true},
                               {Shape::LinetoChain, kThickWidth, false}};

std::string XorCaseName(const ::testing::TestParamInfo<XorCase>& info) {
  constexpr const char* kShapes[] = {"Line", "Rectangle", "Polyline", "LinetoChain"};
  return std::string(kShapes[static_cast<int>(info.param.shape)]) +
         testing_support::ThicknessName(info.param.thickness) +
         (info.param.clipped ? "Clipped" : "");
}

INSTANTIATE_TEST_SUITE_P(Outlines, XorTest, ::testing::ValuesIn(kOutlines), XorCaseName);
INSTANTIATE_TEST_SUITE_P(Chains, XorTest, ::testing::ValuesIn(kChains), XorCaseName);
INSTANTIATE_TEST_SUITE_P(Outlines, XorOnceTest, ::testing::ValuesIn(kOutlines), XorCaseName);

// Points, bars, fills and ellipses ignore the XOR write mode: the program
// computes its own XOR points from getpixel.
TEST_F(GraphicsTest, XorModeLeavesPointsBarsFillsAndEllipsesCopied) {
  auto draw = [this] {
    FillNoise(9, {0, 3, 12});
    g.setcolor(10);
    g.putpixel(3, 3, 6);
    g.setfillstyle(kSolidFill, 15);
    g.bar(400, 10, 450, 60);
    g.setfillstyle(kEmptyFill, 15);
    g.bar(401, 11, 449, 59);
    g.setfillstyle(kXHatchFill, 5);
    g.bar(10, 10, 60, 40);
    g.fillellipse(100, 100, 30, 20);
    g.ellipse(200, 100, 0, 360, 30, 20);
    const std::vector<Point> triangle = {{300, 10}, {380, 90}, {260, 70}};
    g.fillpoly(triangle);
    g.floodfill(420, 30, 15);
    return Snapshot();
  };
  const Screen copied = draw();
  g.setwritemode(WriteMode::Xor);
  EXPECT_EQ(draw(), copied);
}

}  // namespace
}  // namespace graphics::testing
