// Every primitive at the viewport edges. Run under the sanitizers, the far
// coordinates also check that no arithmetic overflows and no write escapes
// video memory.
#include <climits>
#include <functional>
#include <random>
#include <vector>

#include "tests/graphics/graphics_fixture.h"
#include "tests/support/param_names.h"

namespace graphics::testing {
namespace {

// Draws a primitive at absolute screen coordinates through a viewport whose
// origin is (ox, oy).
using Draw = std::function<void(Graphics&, int ox, int oy, std::mt19937&)>;

struct Primitive {
  const char* name;
  Draw draw;
};

// One call in ten takes the far range. The values depend only on the generator's state, so
// reseeding it repeats the same shapes.
int Coordinate(std::mt19937& random) {
  // Mostly near the screen, some far away.
  std::uniform_int_distribution<int> near(-60, 700), far(-3000000, 3000000), which(0, 9);
  return which(random) == 0 ? far(random) : near(random);
}

const Primitive kPrimitives[] = {
    {"putpixel",
     [](Graphics& g, int ox, int oy, std::mt19937& r) {
       // Subtracting the origin cancels the viewport's shift: with its left edge at 101, a
       // coordinate of 150 is passed as 49 and lands on column 150 again. The colours run from 1
       // to 15 and start over, leaving out 0.
       for (int i = 0; i < 200; ++i) g.putpixel(Coordinate(r) - ox, Coordinate(r) - oy, 1 + i % 15);
     }},
    {"line",
     [](Graphics& g, int ox, int oy, std::mt19937& r) {
       g.line(Coordinate(r) - ox, Coordinate(r) - oy, Coordinate(r) - ox, Coordinate(r) - oy);
     }},
    {"rectangle",
     [](Graphics& g, int ox, int oy, std::mt19937& r) {
       g.rectangle(Coordinate(r) - ox, Coordinate(r) - oy, Coordinate(r) - ox, Coordinate(r) - oy);
     }},
    {"bar",
     [](Graphics& g, int ox, int oy, std::mt19937& r) {
       g.bar(Coordinate(r) - ox, Coordinate(r) - oy, Coordinate(r) - ox, Coordinate(r) - oy);
     }},
    {"ellipse",
     [](Graphics& g, int ox, int oy, std::mt19937& r) {
       std::uniform_int_distribution<int> radius(0, 400);
       g.ellipse(Coordinate(r) - ox, Coordinate(r) - oy, 0, 360, radius(r), radius(r));
     }},
    {"fillellipse",
     [](Graphics& g, int ox, int oy, std::mt19937& r) {
       std::uniform_int_distribution<int> radius(0, 400);
       g.fillellipse(Coordinate(r) - ox, Coordinate(r) - oy, radius(r), radius(r));
     }},
    {"drawpoly",
     [](Graphics& g, int ox, int oy, std::mt19937& r) {
       std::vector<Point> points(6);
       for (Point& p : points) p = {Coordinate(r) - ox, Coordinate(r) - oy};
       g.drawpoly(points);
     }},
    {"fillpoly",
     [](Graphics& g, int ox, int oy, std::mt19937& r) {
       std::vector<Point> points(6);
       for (Point& p : points) p = {Coordinate(r) - ox, Coordinate(r) - oy};
       g.fillpoly(points);
     }},
};

struct ClipCase {
  int thickness;
  WriteMode mode;
};

class ClippingTest : public GraphicsTest, public ::testing::WithParamInterface<ClipCase> {
 protected:
  // Called after each viewport change, before the whole and the cut drawing alike, so that the two
  // differ only in viewport and clipping.
  void Style() {
    g.setcolor(10);
    g.setfillstyle(kSlashFill, 5);
    g.setlinestyle(kSolidLine, 0, GetParam().thickness);
    g.setwritemode(GetParam().mode);
  }
};

// Drawn through a clipping viewport, a primitive gives exactly the pixels
// that the same primitive gives on the whole screen, inside the viewport,
// and nothing outside it; with clipping off it draws beyond the viewport.
TEST_P(ClippingTest, PrimitiveIsCutExactlyAtTheViewport) {
  struct Viewport {
    int left, top, right, bottom;
  };
  // The first spans the full width and ends at row 299. The second has both sides inside a byte:
  // column 101 is bit 5 of byte 12, and column 258 is bit 2 of byte 32, counted from the left. The
  // third is exactly one byte wide, and the last is the single pixel in the bottom right corner.
  const Viewport viewports[] = {
      {0, 0, 639, 299}, {101, 37, 258, 190}, {8, 8, 15, 15}, {639, 479, 639, 479}};
  // Made once and reused: even seeds draw on the first background, odd seeds on the second.
  Screen backgrounds[2];
  for (int i = 0; i < 2; ++i) {
    FillNoise(i, {0, 3, 12});
    backgrounds[i] = Snapshot();
  }
  for (const Primitive& primitive : kPrimitives) {
    for (const Viewport& v : viewports) {
      for (unsigned seed = 0; seed < 8; ++seed) {
        // Both drawings must start from the same pixels, since in Xor mode the result depends on
        // what was there before.
        Restore(backgrounds[seed % 2]);
        const Screen& background = backgrounds[seed % 2];
        // The reference drawing uses the whole screen as its viewport, with origin (0, 0), so its
        // coordinates are the absolute ones.
        g.setviewport(0, 0, 639, 479, Clip::On);
        Style();
        std::mt19937 random(seed);
        primitive.draw(g, 0, 0, random);
        const Screen whole = Snapshot();

        for (const Clip clip : {Clip::On, Clip::Off}) {
          Restore(background);
          g.setviewport(v.left, v.top, v.right, v.bottom, clip);
          Style();
          // Starting the generator over gives the second drawing the same absolute coordinates as
          // the first; without it the two shapes would have nothing in common.
          random.seed(seed);
          primitive.draw(g, v.left, v.top, random);
          const Screen cut = Snapshot();
          for (int y = 0; y < 480; ++y) {
            for (int b = 0; b < 80; ++b) {
              // A mask of the byte's eight pixels, leftmost in the top bit. For left edge 101,
              // byte 12 covers columns 96 to 103 and the mask is 0x07; for right edge 258, byte 32
              // gets 0xE0. With clipping off it is 0xFF, so the whole drawing is expected
              // everywhere.
              std::uint8_t inside = 0;
              for (int i = 0; i < 8; ++i) {
                const int x = b * 8 + i;
                if (clip == Clip::Off ||
                    (x >= v.left && x <= v.right && y >= v.top && y <= v.bottom)) {
                  inside |= 0x80 >> i;
                }
              }
              for (int k = 0; k < 4; ++k) {
                const int at = y * 80 + b;
                // Masked bits come from the reference drawing and the others from the background,
                // in each of the four planes. One comparison thus finds both a missing pixel
                // inside and a stray one outside.
                const std::uint8_t expected =
                    (whole[k][at] & inside) | (background[k][at] & ~inside);
                ASSERT_EQ(cut[k][at], expected)
                    << primitive.name << " seed " << seed << " viewport " << v.left << "," << v.top
                    << " clip " << (clip == Clip::On) << " row " << y << " byte " << b;
              }
            }
          }
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Styles, ClippingTest,
                         ::testing::Values(ClipCase{kNormWidth, WriteMode::Copy},
                                           ClipCase{kThickWidth, WriteMode::Copy},
                                           ClipCase{kThickWidth, WriteMode::Xor}),
                         [](const auto& info) {
                           // The thickness alone would not do as a name, because thick lines occur
                           // with both write modes and test names must be unique.
                           return std::string(
                                      testing_support::ThicknessName(info.param.thickness)) +
                                  testing_support::WriteModeName(static_cast<int>(info.param.mode));
                         });

// Coordinates at the ends of the int range must neither overflow nor write
// outside video memory.
TEST_F(GraphicsTest, ExtremeCoordinatesAreClippedSafely) {
  // Both ends of the int range and their neighbours, where adding, subtracting or negating would
  // overflow first, with the screen's own edges between them. Each pair of values is tried, 49 for
  // each thickness.
  const int far[] = {INT_MIN, INT_MIN + 1, -1, 0, 639, INT_MAX - 1, INT_MAX};
  g.setviewport(0, 0, 639, 299, Clip::On);
  for (const int thickness : {kNormWidth, kThickWidth}) {
    g.setlinestyle(kSolidLine, 0, thickness);
    for (const int a : far) {
      for (const int b : far) {
        g.putpixel(a, b, 7);
        g.line(a, b, b, a);
        g.line(a, 10, b, 20);
        g.rectangle(a, b, b, a);
        g.bar(a, b, b, a);
        // The extreme values serve as radii as well, so negative and huge radii are covered along
        // with far centres.
        g.ellipse(a, b, 0, 360, a, b);
        g.fillellipse(a, b, b, a);
        const std::vector<Point> points = {{a, b}, {b, a}, {a, a}, {10, b}};
        g.drawpoly(points);
        g.fillpoly(points);
        g.floodfill(a, b, 15);
        // Of the 49 pairs only (0, 0) and (639, 0) lie on the screen; for the rest a read has to
        // give 0 rather than reach into memory.
        if (a < 0 || a >= 640 || b < 0 || b >= 480) {
          EXPECT_EQ(g.getpixel(a, b), 0);
        }
      }
    }
  }
  // Row 300 is the first one below the viewport, whose last row is 299, so a shape that runs over
  // the bottom edge shows here.
  for (int x = 0; x < 640; ++x) EXPECT_EQ(Pixel(x, 300), 0) << "drawn below the canvas";
}

}  // namespace
}  // namespace graphics::testing
