// Text in the four stroked fonts, sized to a dragged rectangle: a modal
// entry that previews each letter as it is typed and writes the whole line
// into the picture at Enter.
#include "tools/text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "app/app.h"
#include "app/app_state.h"
#include "app/picture_store.h"
#include "app/tool.h"
#include "app/trackers/tracker.h"
#include "platform/keyboard.h"
#include "tools/confirm_gesture.h"
#include "tools/styled_text.h"
#include "tools/tools.h"

namespace tools {

namespace {

using trackers::TrackerKind;

constexpr int kCaretColour = 15;
constexpr int kFirstLetter = 32;
constexpr int kLastLetter = 175;
constexpr std::size_t kLineCapacity = 255;

std::unique_ptr<app::ToolState> MakeState() {
  return std::make_unique<TextState>();
}

std::optional<TrackerKind> ChooseTracker(const app::ToolState&) {
  return TrackerKind::Rect;
}

void ReadOptions(const app::ToolState& state, app::OptionRows& c) {
  const auto& o = app::As<TextState>(state);
  c[0] = static_cast<std::int16_t>(o.text_font - 1);
  c[1] = o.text_outline_option;
  c[2] = o.text_underline_option;
}

void WriteOptions(app::ToolState& state, const app::OptionRows& c) {
  auto& o = app::As<TextState>(state);
  o.text_font = static_cast<std::int16_t>(c[0] + 1);
  o.text_outline_option = c[1];
  o.text_underline_option = c[2];
}

// The user size that makes a capital M about 1.1 times as wide and 0.9
// times as high as the rectangle, measured at the fonts' natural size 4.
void SetLetterSize(graphics::Graphics& g, int font, const trackers::Tracker& t) {
  g.settextstyle(font, graphics::kHorizDir, 4);
  const int m_width = g.textwidth("M");
  const int m_height = g.textheight("M");
  const int width = std::abs(t.x1 - t.x2);
  const int height = std::abs(t.y1 - t.y2);
  const auto factor = [](int weight, int extent, int m_extent) {
    if (m_extent <= 0) return 0;
    return static_cast<int>(static_cast<double>(weight * extent) / m_extent);
  };
  g.setusercharsize(factor(11, width, m_width), 10, factor(9, height, m_height), 10);
}

// The line as typed, with where each letter's cell begins, so that
// Backspace can give back the letters its painting reaches into.
struct TextLine {
  std::array<char, kLineCapacity> letters{};
  std::array<int, kLineCapacity> starts{};
  std::size_t length = 0;

  std::string_view Text() const { return {letters.data(), length}; }
};

// The caret's top end and its height; drawn in XOR, a second drawing
// removes it.
class Caret {
 public:
  Caret(graphics::Graphics& g, int x, int y, int height) : g_(g), x_(x), y_(y), height_(height) {}

  void Draw() {
    g_.setcolor(kCaretColour);
    g_.setwritemode(graphics::WriteMode::Xor);
    g_.setlinestyle(graphics::kSolidLine, 0, graphics::kNormWidth);
    g_.line(x_, y_, x_, y_ + height_);
  }
  int x() const { return x_; }
  void MoveTo(int x) { x_ = x; }

 private:
  graphics::Graphics& g_;
  int x_;
  int y_;
  int height_;
};

void TypeLetter(app::App& app, TextLine& line, Caret& caret, int y, char letter) {
  // A full line takes no more letters.
  if (line.length == kLineCapacity) return;
  caret.Draw();
  app.g.setwritemode(graphics::WriteMode::Copy);
  const std::string_view alone(&letter, 1);
  DrawStyledText(app, caret.x(), y, alone);
  line.letters[line.length] = letter;
  line.starts[line.length] = caret.x();
  ++line.length;
  caret.MoveTo(caret.x() + app.g.textwidth(alone));
  caret.Draw();
}

// Paints over the last letter in the background colour, as far as its
// second copy, outline and underline reach, and draws again the letters
// before it whose pixels that painting took.
void TakeBackLetter(app::App& app, TextLine& line, Caret& caret, int y) {
  if (line.length == 0) return;
  graphics::Graphics& g = app.g;
  --line.length;
  const int start = line.starts[line.length];
  const std::string_view dropped(&line.letters[line.length], 1);
  caret.Draw();
  const StyledTextArea area = StyledTextReach(app, start, y, dropped);
  g.setfillstyle(graphics::kSolidFill, app.state.background_colour);
  g.bar(area.left, area.top, area.right, area.bottom);
  std::size_t first = line.length;
  while (first > 0) {
    const std::size_t before = first - 1;
    const std::string_view letter(&line.letters[before], 1);
    if (StyledTextReach(app, line.starts[before], y, letter).right < area.left) break;
    first = before;
  }
  g.setwritemode(graphics::WriteMode::Copy);
  for (std::size_t i = first; i < line.length; ++i) {
    DrawStyledText(app, line.starts[i], y, std::string_view(&line.letters[i], 1));
  }
  caret.MoveTo(start);
  caret.Draw();
}

std::int16_t Lowered(std::int16_t value, int by) {
  return static_cast<std::int16_t>(
      std::min<int>(value + by, std::numeric_limits<std::int16_t>::max()));
}

// The text action: the modal entry from the confirming click to Enter.
// Only the keyboard is read meanwhile; a close request waits in the
// display for the main loop.
AfterAction EnterText(app::App& app, trackers::Tracker& tracker) {
  graphics::Graphics& g = app.g;
  SetLetterSize(g, app::StateOf<TextState>(app, kText).text_font, tracker);
  const int left = std::min(tracker.x1, tracker.x2);
  const int top = std::min(tracker.y1, tracker.y2);
  const int height = g.textheight("M");
  TextLine line;
  Caret caret(g, left, top, height);
  caret.Draw();
  platform::Keyboard& keyboard = app.machine.keyboard;
  keyboard.DiscardKeys();
  for (;;) {
    const unsigned char key = keyboard.ReadKey();
    if (key == platform::kKeyEnter) break;
    if (key >= kFirstLetter && key <= kLastLetter) {
      TypeLetter(app, line, caret, top, static_cast<char>(key));
    } else if (key == platform::kKeyBackspace) {
      TakeBackLetter(app, line, caret, top);
    }
  }
  caret.Draw();
  // The preview goes; the line is drawn once, in one piece, and kept.
  app::RestoreCanvas(app);
  g.setwritemode(graphics::WriteMode::Copy);
  DrawStyledText(app, left, top, line.Text());
  app::StoreCanvas(app);
  tracker.y1 = Lowered(tracker.y1, height);
  tracker.y2 = Lowered(tracker.y2, height);
  tracker.Show();
  return AfterAction::Repeat;
}

void OnCanvas(app::App& app, int x, int y, int buttons) {
  ConfirmTwiceGesture(app, x, y, buttons, EnterText);
}

}  // namespace

const app::Tool kText{
    .button = app::layout::Button::Textos,
    .number = 7,
    .label = "TEXTOS",
    .make_state = MakeState,
    .options = {.icons = {.first_icon = 30, .rows = 3, .counts = {4, 2, 2}},
                .read = ReadOptions,
                .write = WriteOptions},
    .tracker = ChooseTracker,
    .canvas = OnCanvas,
};

}  // namespace tools
