#include "tools/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/picture_store.h"
#include "app/trackers/drag_state.h"
#include "app/viewports.h"
#include "tests/support/panel_points.h"
#include "tests/support/scenario.h"
#include "tools/tools.h"

namespace {

using platform::kRightButton;
using platform::Script;
using testing_support::Session;
namespace options = testing_support::options;
namespace panel = testing_support::panel;

constexpr int kRestX = panel::kRest.x, kRestY = panel::kRest.y;
constexpr int kTextosX = panel::kTextos.x, kTextosY = panel::kTextos.y;
// Colours whose planes differ, and whose XOR with the caret's 15 is none
// of them: the caret over black is 15, over the background 12.
constexpr int kForeground = 10;  // 0b1010
constexpr int kBackground = 3;   // 0b0011
constexpr int kPicture = 6;      // 0b0110, the picture under the text

struct Style {
  int font = 1;
  int outline = 0;
  int underline = 0;
};

struct Rect {
  int x1, y1, x2, y2;
};

int IconX(int j) {
  return options::Icon(j, 0).x;
}
int IconY(int row) {
  return options::Icon(0, row).y;
}

// TEXTOS chosen with the style picked in its options dialog, the colours
// set, and a stored picture of stripes at canvas rows 60..199, columns
// 150..449.
std::unique_ptr<Session> ChooseText(Style style = {}) {
  auto session = std::make_unique<Session>(Script()
                                               .Click(kTextosX, kTextosY, kRightButton)
                                               .Click(IconX(style.font - 1), IconY(0))
                                               .Click(IconX(style.outline), IconY(1))
                                               .Click(IconX(style.underline), IconY(2))
                                               .Click(options::kSi.x, options::kSi.y)
                                               .Move(kRestX, kRestY));
  EXPECT_TRUE(session->Run());
  app::App& app = session->app();
  EXPECT_EQ(app.state.tool_number, 7);
  const auto& chosen = app::StateOf<tools::TextState>(app, tools::kText);
  EXPECT_EQ(chosen.text_font, style.font);
  EXPECT_EQ(chosen.text_outline_option, style.outline);
  EXPECT_EQ(chosen.text_underline_option, style.underline);
  app.state.foreground_colour = kForeground;
  app.state.background_colour = kBackground;
  {
    app::CanvasViewport canvas(app.g);
    app.g.setfillstyle(graphics::kLineFill, kPicture);
    app.g.bar(150, 60, 449, 199);
  }
  app::StoreCanvas(app);
  return session;
}

// The rectangle marked and confirmed, then the keys: ending with Enter the
// entry is over; without, the script ends during the entry and the screen
// shows its preview.
void Type(Session& session, Rect r, const std::string& keys) {
  session.Continue(Script()
                       .Click(r.x1, r.y1)
                       .Move(r.x2, r.y2)
                       .Click(r.x2, r.y2)
                       .Click(5, 5)
                       .Keys(keys)
                       .Move(kRestX, kRestY));
}

std::unique_ptr<Session> Typed(Rect r, const std::string& keys, Style style = {}) {
  auto session = ChooseText(style);
  Type(*session, r, keys);
  return session;
}

using Pixels = std::vector<std::uint8_t>;

Pixels Screen(const Session& s, int top, int bottom) {
  Pixels pixels;
  for (int y = top; y <= bottom; ++y) {
    for (int x = 0; x < 640; ++x) pixels.push_back(static_cast<std::uint8_t>(s.Pixel(x, y)));
  }
  return pixels;
}

void ExpectSameCanvas(const Session& a, const Session& b, const std::string& what) {
  for (int y = 0; y < 300; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (a.Pixel(x, y) != b.Pixel(x, y)) {
        ADD_FAILURE() << what << ": first difference at (" << x << ", " << y
                      << "): " << a.Pixel(x, y) << " against " << b.Pixel(x, y);
        return;
      }
    }
  }
}

struct Ink {
  int count = 0;
  int left = 640, top = 300, right = -1, bottom = -1;
};
Ink InkOf(const Session& s, int colour) {
  Ink ink;
  for (int y = 0; y < 300; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (s.Pixel(x, y) != colour) continue;
      ++ink.count;
      ink.left = std::min(ink.left, x);
      ink.right = std::max(ink.right, x);
      ink.top = std::min(ink.top, y);
      ink.bottom = std::max(ink.bottom, y);
    }
  }
  return ink;
}

// Where a colour lies on the canvas.
std::vector<bool> Lit(const Session& s, int colour) {
  std::vector<bool> lit;
  for (int y = 0; y < 300; ++y) {
    for (int x = 0; x < 640; ++x) lit.push_back(s.Pixel(x, y) == colour);
  }
  return lit;
}

trackers::Tracker& Current(Session& s) {
  return s.app().state.trackers->Current();
}

constexpr Rect kBox{100, 100, 160, 130};

// Catches a line drawn elsewhere than at the rectangle's corner, a caret
// or preview left behind, a line that never reaches the picture store, and
// a rectangle that does not wait one line lower for the next line.
TEST(TextEntry, EnterDrawsTheLineAtTheCornerStoresItAndHoldsTheRectangleOneLineLower) {
  auto session = Typed(kBox, "AB\r");
  app::App& app = session->app();
  const int h = app.g.textheight("M");
  ASSERT_GT(h, 0);
  const Ink ink = InkOf(*session, kForeground);
  ASSERT_GT(ink.count, 0);
  EXPECT_EQ(ink.top, kBox.y1) << "the A's apex is the text's top";
  EXPECT_EQ(ink.bottom, kBox.y1 + h) << "the letters stand on the line's baseline";
  EXPECT_GE(ink.left, kBox.x1);
  EXPECT_LE(ink.right, kBox.x1 + app.g.textwidth("AB"));
  EXPECT_EQ(InkOf(*session, 15).count, 0) << "the caret is left on the screen";
  for (int y = ink.top; y <= ink.bottom; ++y) {
    for (int x = ink.left; x <= ink.right; ++x) {
      if (session->Pixel(x, y) == kForeground) {
        ASSERT_EQ(app::GetPicturePixel(app, x, y), kForeground) << "(" << x << ", " << y << ")";
      }
    }
  }
  const trackers::Tracker& t = Current(*session);
  EXPECT_EQ(app.state.drag_state, trackers::kDragHeld);
  EXPECT_TRUE(t.visible);
  EXPECT_EQ(t.x1, kBox.x1);
  EXPECT_EQ(t.x2, kBox.x2);
  EXPECT_EQ(t.y1, kBox.y1 + h);
  EXPECT_EQ(t.y2, kBox.y2 + h);
  EXPECT_EQ(session->Pixel(kBox.x2, kBox.y2 + h), 7) << "the outline is not shown one line lower";

  // The next left click writes the next line right below.
  session->Continue(Script().Click(5, 5).Keys("AB\r").Move(kRestX, kRestY));
  const Ink two = InkOf(*session, kForeground);
  EXPECT_EQ(two.top, kBox.y1);
  EXPECT_EQ(two.bottom, kBox.y1 + 2 * h);
  EXPECT_EQ(Current(*session).y1, kBox.y1 + 2 * h);
}

// Catches an empty line that skips the finishing: the canvas is still put
// back from the store and stored, and the rectangle still moves down.
TEST(TextEntry, EnterOnAnEmptyLineStillStoresAndMovesDown) {
  auto session = ChooseText();
  app::App& app = session->app();
  app.g.putpixel(400, 250, 9);  // on the screen only, not stored
  Type(*session, kBox, "\r");
  EXPECT_EQ(session->Pixel(400, 250), 0) << "the canvas did not take back the store";
  EXPECT_EQ(InkOf(*session, kForeground).count, 0);
  EXPECT_EQ(app.state.drag_state, trackers::kDragHeld);
  EXPECT_EQ(Current(*session).y1, kBox.y1 + app.g.textheight("M"));
}

// Key sequences that must leave the same canvas as a plainer one: refused
// bytes, Backspace with nothing to take back, Backspace taking a letter.
struct SameAs {
  const char* name;
  std::string keys;
  std::string plain;
  Style style;
};

class TextKeys : public ::testing::TestWithParam<SameAs> {};

TEST_P(TextKeys, LeaveTheSameCanvasAsThePlainerKeys) {
  const SameAs& c = GetParam();
  auto typed = Typed(kBox, c.keys, c.style);
  auto plain = Typed(kBox, c.plain, c.style);
  ExpectSameCanvas(*typed, *plain, c.name);
  EXPECT_EQ(Current(*typed).y1, Current(*plain).y1);
}

const Style kRinged{.font = 3, .outline = 1, .underline = 1};

INSTANTIATE_TEST_SUITE_P(
    Keys, TextKeys,
    ::testing::Values(SameAs{"BackspaceOnAnEmptyLine", "\b\r", "\r", {}},
                      SameAs{"BackspaceThenALetter", "\b\bA\r", "A\r", {}},
                      SameAs{"BackspaceAfterALetterLeavesThePictureUnder", "A\b\r", "\r", {}},
                      SameAs{"BackspaceInTheMiddleOfALine", "ABX\bC\r", "ABC\r", kRinged},
                      SameAs{"EscapeAndControlBytesAreIgnored",
                             "A\x1B\x01\t\n\x1F"
                             "B\r",
                             "AB\r",
                             {}},
                      SameAs{"Byte176AndAboveAreRefused",
                             std::string("A\xB0\xDB\xFF"
                                         "B\r"),
                             "AB\r",
                             {}},
                      SameAs{"UpArrowTypesH", std::string("\0\x48\r", 3), "H\r", {}},
                      SameAs{"RightArrowTypesM", std::string("A\0\x4D\r", 4), "AM\r", kRinged}),
    [](const ::testing::TestParamInfo<SameAs>& info) { return std::string(info.param.name); });

// Catches a byte range that stops short of 175.
TEST(TextEntry, Character175IsTyped) {
  auto session = Typed(kBox, "\xAF\r");
  EXPECT_GT(InkOf(*session, kForeground).count, 0);
}

// Catches a Backspace that paints only the letter's own cell: its second
// copy, its outline and its underline reach beyond it, and the letters
// before it lose the pixels the painting took. After "AV" and Backspace
// the preview's letters are those of the preview after "A".
TEST(TextEntry, BackspaceLeavesThePreviewOfTheShorterLine) {
  for (const Style style : {Style{}, kRinged, Style{.font = 4, .outline = 1, .underline = 0}}) {
    SCOPED_TRACE("font " + std::to_string(style.font));
    auto taken_back = Typed(kBox, "AV\b", style);
    auto shorter = Typed(kBox, "A", style);
    EXPECT_EQ(Lit(*taken_back, kForeground), Lit(*shorter, kForeground));
    // Alone, the letter's whole reach is painted over.
    auto alone = Typed(kBox, "\xA5j\b\b", style);  // Ñ and j: accent and descender
    EXPECT_EQ(InkOf(*alone, kForeground).count, 0) << "a remnant of the letters is left";
  }
}

// Catches a rectangle whose size depends on the order of its corners.
TEST(TextEntry, ReversedCornersGiveTheSameLine) {
  auto forward = Typed(kBox, "Ab\r");
  auto backward = Typed({kBox.x2, kBox.y2, kBox.x1, kBox.y1}, "Ab\r");
  ExpectSameCanvas(*forward, *backward, "reversed corners");
  EXPECT_EQ(std::min(Current(*backward).y1, Current(*backward).y2),
            std::min(Current(*forward).y1, Current(*forward).y2));
}

// A rectangle of no width gives letters of no width, one of no height
// letters and a caret of no height, and the next line at the same height;
// neither divides by zero.
TEST(TextEntry, RectangleOfNoWidthOrHeightDrawsNoLetters) {
  auto no_width = Typed({200, 100, 200, 160}, "AB\r");
  EXPECT_EQ(InkOf(*no_width, kForeground).count, 0);
  EXPECT_EQ(Current(*no_width).y1, 100 + no_width->app().g.textheight("M"));
  EXPECT_GT(no_width->app().g.textheight("M"), 0);

  auto no_height = Typed({200, 100, 300, 100}, "AB\r");
  EXPECT_EQ(InkOf(*no_height, kForeground).count, 0);
  EXPECT_EQ(Current(*no_height).y1, 100);
  EXPECT_EQ(no_height->app().state.drag_state, trackers::kDragHeld);

  auto point = Typed({500, 250, 500, 250}, "AB");
  EXPECT_EQ(point->Pixel(500, 250), 15) << "the caret of no height is a point";
  EXPECT_EQ(InkOf(*point, 15).count, 1);
}

// Catches letters drawn over the control panel: the canvas window clips
// the line at its right and bottom edges.
TEST(TextEntry, TheLineIsCutAtTheCanvasWindowsEdges) {
  const Rect low{400, 230, 480, 299};
  auto session = Typed(low, "Wgjy\xA5Wgjy\xA5Wgjy\r", kRinged);
  auto empty = Typed(low, "\r", kRinged);  // the same moves over the panel
  EXPECT_EQ(Screen(*session, 300, 479), Screen(*empty, 300, 479));
  const Ink ink = InkOf(*session, kForeground);
  EXPECT_EQ(ink.right, 639);
  EXPECT_EQ(ink.bottom, 299);
}

// Catches a letter size overflowing or a line lost for the largest
// rectangle: marked over the whole canvas window, an M is about as high as
// the window and the panel below stays as it was.
TEST(TextEntry, WholeWindowRectangleDrawsOneLargeLetter) {
  const Rect whole{0, 0, 639, 299};
  auto session = Typed(whole, "M\r");
  auto empty = Typed(whole, "\r");
  EXPECT_EQ(Screen(*session, 300, 479), Screen(*empty, 300, 479));
  const Ink m = InkOf(*session, kForeground);
  ASSERT_GT(m.count, 0);
  EXPECT_EQ(m.top, 0);
  EXPECT_NEAR(m.bottom - m.top + 1, 270, 6);
}

// Catches a line that stores more than its 255 letters: the 256th is
// refused, whatever it is, and Backspace still takes back the 255th.
TEST(TextEntry, TheLineHolds255Letters) {
  const Rect narrow{0, 100, 5, 140};
  const std::string full(255, 'I');
  auto refused = Typed(narrow, full + "WWW\r");
  auto exact = Typed(narrow, full + "\r");
  ASSERT_LT(exact->app().g.textwidth(full), 600) << "the test's line must fit the canvas";
  ExpectSameCanvas(*refused, *exact, "256th letter");
  auto taken_back = Typed(narrow, full + "W\b\r");
  auto shorter = Typed(narrow, std::string(254, 'I') + "\r");
  ExpectSameCanvas(*taken_back, *shorter, "Backspace on a full line");
}

// Catches Spanish letters that do not reach the line, or lose their
// accents: each adds ink of its own above (or, for ¿ and ¡, below) what
// its base letter draws.
TEST(TextEntry, SpanishLettersAreTypedInEveryFont) {
  for (int font = 1; font <= 4; ++font) {
    SCOPED_TRACE("font " + std::to_string(font));
    const std::string spanish = "\xA4\xA0\x82\xA1\xA2\xA3\x81\xA8\xAD";  // ñáéíóúü¿¡
    auto session = Typed(kBox, spanish + "\r", Style{.font = font});
    const int width = session->app().g.textwidth(spanish);
    const Ink ink = InkOf(*session, kForeground);
    ASSERT_GT(ink.count, 0);
    EXPECT_LT(ink.top, kBox.y1 + session->app().g.textheight("M") / 2);
    EXPECT_GT(ink.right, kBox.x1 + width * 3 / 4) << "the line stops short";
  }
}

// Catches a close request that ends the entry or is lost: the line is
// finished with Enter, then the main loop asks the exit flow's question.
TEST(TextEntry, CloseRequestDuringTheEntryWaitsForItsEnd) {
  auto session = ChooseText();
  session->Continue(Script()
                        .Click(kBox.x1, kBox.y1)
                        .Move(kBox.x2, kBox.y2)
                        .Click(kBox.x2, kBox.y2)
                        .Click(5, 5)
                        .Keys("A")
                        .Close()
                        .Keys("B\r")
                        .Move(kRestX, kRestY)
                        .Move(kRestX - 1, kRestY)
                        .Move(kRestX - 2, kRestY));
  app::App& app = session->app();
  EXPECT_EQ(app.state.drag_state, trackers::kDragHeld);
  const int width = app.g.textwidth("AB");
  const Ink ink = InkOf(*session, kForeground);
  EXPECT_GT(ink.right, kBox.x1 + width / 2) << "the B was not typed";
  EXPECT_FALSE(app.machine.display.CloseRequested()) << "the main loop never took the request";
  EXPECT_EQ(session->Pixel(300, 290), 15) << "no exit question on the screen";
}

// The size promised for every font: an M typed into a 100 x 50 rectangle
// is about 1.1 times as wide (the caret moves by its width) and 0.9 times
// as high as the rectangle.
class TextSize : public ::testing::TestWithParam<int> {};

TEST_P(TextSize, CapitalMIsAboutAsLargeAsTheRectangle) {
  auto session = Typed({100, 50, 200, 100}, "M", Style{.font = GetParam()});
  const Ink m = InkOf(*session, kForeground);
  EXPECT_NEAR(m.bottom - m.top + 1, 45, 2);
  const Ink caret = InkOf(*session, 15);
  ASSERT_GT(caret.count, 0);
  EXPECT_EQ(caret.left, caret.right) << "the caret is one column";
  EXPECT_NEAR(caret.left - 100, 110, 5);
  EXPECT_EQ(caret.top, 50);
}

std::string FontName(const ::testing::TestParamInfo<int>& info) {
  constexpr const char* kNames[] = {"Trip", "Litt", "Sans", "Goth"};
  return kNames[info.param - 1];
}

INSTANTIATE_TEST_SUITE_P(Fonts, TextSize, ::testing::Values(1, 2, 3, 4), FontName);

// Catches an underline that the outline covers, or one without its ring:
// the ring in the background colour lies a pixel around the underline,
// which stays in the foreground colour from end to end.
TEST(TextEntry, OutlineRingsTheUnderline) {
  auto session = Typed(kBox, "AB\r", kRinged);
  app::App& app = session->app();
  const int under = kBox.y1 + app.g.textheight("M") + 4;
  const int right = kBox.x1 + app.g.textwidth("AB");
  for (int x = kBox.x1; x <= right; ++x) {
    if (x == kBox.x1 || x == kBox.x2) continue;  // the rectangle's sides cross it
    ASSERT_EQ(session->Pixel(x, under), kForeground) << "underline at x = " << x;
    ASSERT_EQ(session->Pixel(x, under + 1), kBackground) << "ring below at x = " << x;
  }
  EXPECT_EQ(session->Pixel(kBox.x1 - 1, under), kBackground);
  EXPECT_EQ(session->Pixel(right + 1, under), kBackground);
  EXPECT_EQ(session->Pixel((kBox.x1 + right) / 2, under - 1), kBackground);
  EXPECT_EQ(InkOf(*session, kBackground).count > InkOf(*session, kForeground).count / 2, true)
      << "the letters are not ringed";
}

}  // namespace
