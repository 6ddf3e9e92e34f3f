// Registration, detection, initgraph, graphresult, closegraph and the
// settings that refuse values out of range.
#include "tests/graphics/graphics_fixture.h"

namespace graphics::testing {
namespace {

// Holds a machine on which nothing is registered and initgraph has not run, so each test does its
// own set-up. The members are built in the order written, so vga and display must stay above g,
// which is constructed from them.
class SetupTest : public ::testing::Test {
 protected:
  platform::Vga vga;
  FakeDisplay display;
  Graphics g{vga, display};
};

TEST_F(SetupTest, RegistrationGivesTheDriverAndFontNumbers) {
  EXPECT_EQ(g.registerbgidriver(BuiltinDriver::EgaVga), kVga);
  // Each of these fonts registers under its own enum value, while a refused font gives a negative
  // number.
  for (const Font font : {kGothicFont, kSansSerifFont, kSmallFont, kTriplexFont}) {
    EXPECT_EQ(g.registerbgifont(font), static_cast<int>(font));
  }
  EXPECT_LT(g.registerbgifont(kDefaultFont), 0);
  EXPECT_LT(g.registerbgifont(static_cast<Font>(5)), 0);
}

TEST_F(SetupTest, DetectgraphFindsTheVgaOnlyWhenTheDisplayCanShowIt) {
  // Both start at -1, so the values checked below can only have come from detectgraph.
  int driver = -1, mode = -1;
  g.detectgraph(driver, mode);
  EXPECT_EQ(driver, kVga);
  EXPECT_EQ(mode, kVgaHi);
  EXPECT_EQ(g.graphresult(), kGrOk);

  display.can_show_vga = false;
  g.detectgraph(driver, mode);
  EXPECT_EQ(driver, kDetect);
  EXPECT_EQ(g.graphresult(), kGrNotDetected);
  // Reading the result clears it: the first call gave kGrNotDetected and this one gives kGrOk. A
  // test must therefore read graphresult once per operation and keep the value if it needs it
  // again.
  EXPECT_EQ(g.graphresult(), kGrOk) << "graphresult must reset the result";
}

// One way for initgraph to fail; each case below spoils a single condition and keeps the others
// good. The name becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores.
struct InitFailure {
  const char* name;
  bool registered;
  int driver;
  int mode;
  bool window_opens;
};

class InitFailureTest : public SetupTest, public ::testing::WithParamInterface<InitFailure> {};

// A failed initgraph must say so and leave the machine in text mode.
TEST_P(InitFailureTest, FailureIsReportedAndTextModeStays) {
  const InitFailure c = GetParam();
  if (c.registered) g.registerbgidriver(BuiltinDriver::EgaVga);
  display.window_opens = c.window_opens;
  // initgraph writes to its arguments, so it gets copies: in the OtherDriver case 3 goes in and a
  // negative number must come back.
  int driver = c.driver, mode = c.mode;
  g.initgraph(driver, mode, "");
  EXPECT_LT(g.graphresult(), 0);
  EXPECT_LT(driver, 0);
  EXPECT_EQ(vga.Mode(), platform::kTextMode);
  EXPECT_FALSE(display.window_open);
}

INSTANTIATE_TEST_SUITE_P(Failures, InitFailureTest,
                         ::testing::Values(InitFailure{"NotRegistered", false, kVga, kVgaHi, true},
                                           InitFailure{"OtherDriver", true, 3, 0, true},
                                           InitFailure{"OtherMode", true, kVga, 1, true},
                                           InitFailure{"NoWindow", true, kVga, kVgaHi, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// initgraph starts from the library defaults, whatever was set before.
TEST_F(SetupTest, InitgraphEntersTheModeWithTheDefaults) {
  g.registerbgidriver(BuiltinDriver::EgaVga);
  int driver = kVga, mode = kVgaHi;
  g.initgraph(driver, mode, "");
  ASSERT_EQ(g.graphresult(), kGrOk);
  g.setcolor(3);
  g.setwritemode(WriteMode::Xor);
  g.setlinestyle(kSolidLine, 0, kThickWidth);
  g.setfillstyle(kHatchFill, 4);
  // A viewport left at 10 to 20 would clip away the line drawn below at row 479.
  g.setviewport(10, 10, 20, 20, Clip::On);
  g.initgraph(driver, mode, "");
  ASSERT_EQ(g.graphresult(), kGrOk);
  EXPECT_EQ(vga.Mode(), platform::kGraphicsMode);
  EXPECT_TRUE(display.window_open);
  EXPECT_EQ(g.getcolor(), 15);
  // A copied thin line in 15, reaching the last pixel of the screen.
  g.line(630, 479, 639, 479);
  // The same line a second time: in XOR mode it would cancel the first and leave 0, so reading 15
  // proves copy mode. Row 478 staying 0 proves the thickness went back too, as a thick line would
  // spill onto it.
  g.line(630, 479, 639, 479);
  EXPECT_EQ(g.getpixel(639, 479), 15);
  EXPECT_EQ(g.getpixel(639, 478), 0);
  // A solid bar in 15.
  g.bar(0, 0, 7, 7);
  EXPECT_EQ(g.getpixel(1, 0), 15);
  EXPECT_EQ(g.getpixel(0, 1), 15);
}

TEST_F(SetupTest, DetectAsDriverDetectsFirst) {
  g.registerbgidriver(BuiltinDriver::EgaVga);
  // Mode 0 is only a placeholder here: with kDetect, both variables are filled in by the
  // detection.
  int driver = kDetect, mode = 0;
  g.initgraph(driver, mode, "");
  EXPECT_EQ(g.graphresult(), kGrOk);
  EXPECT_EQ(driver, kVga);
  EXPECT_EQ(mode, kVgaHi);
}

TEST_F(SetupTest, ClosegraphReturnsToTextMode) {
  g.registerbgidriver(BuiltinDriver::EgaVga);
  int driver = kVga, mode = kVgaHi;
  g.initgraph(driver, mode, "");
  g.closegraph();
  EXPECT_EQ(vga.Mode(), platform::kTextMode);
  EXPECT_FALSE(display.window_open);
}

using SettingsTest = GraphicsTest;

// A refused setting keeps the old one; only graphresult tells.
TEST_F(SettingsTest, SettingsOutOfRangeAreRefusedAndChangeNothing) {
  // The one accepted setting; its bottom edge, 299, is what the later pixel checks look for.
  g.setviewport(0, 0, 639, 299, Clip::On);
  // One column too far, as the last is 639; the next refusal has its left edge, 10, beyond its
  // right edge, 9.
  g.setviewport(0, 0, 640, 299, Clip::On);
  EXPECT_EQ(g.graphresult(), kGrError);
  g.setviewport(10, 0, 9, 299, Clip::On);
  EXPECT_EQ(g.graphresult(), kGrError);
  g.setlinestyle(kSolidLine, 0, 2);
  EXPECT_EQ(g.graphresult(), kGrError);
  g.setfillstyle(12, 3);
  EXPECT_EQ(g.graphresult(), kGrError);
  // The bar crosses the viewport's bottom edge, so one call tests two settings: row 299 must have
  // the old colour 15, not the refused 3, and row 300 must be clipped.
  g.bar(0, 295, 3, 310);
  EXPECT_EQ(Pixel(0, 299), 15) << "the fill style changed";
  EXPECT_EQ(Pixel(0, 300), 0) << "the viewport changed";
  g.line(0, 290, 10, 290);
  EXPECT_EQ(Pixel(5, 289), 0) << "the thickness changed";
}

}  // namespace
}  // namespace graphics::testing
