#include "app/widgets/edit_field.h"

#include <string>
#include <string_view>

namespace widgets {
namespace {

constexpr std::string_view kCursor = "_";
constexpr int kCellWidth = 8;
// The bytes that can be typed: printable code page 437 up to the last
// accented letter and the Spanish marks; the box-drawing characters above
// are refused.
constexpr int kFirstTyped = 32;
constexpr int kLastTyped = 175;

// Draws the text at character position p (1-based) of the field.
void DrawAt(graphics::Graphics& g, const TextField& field, int p, std::string_view text,
            int colour) {
  g.setcolor(colour);
  g.outtextxy(field.x1 + kFieldTextInset + kCellWidth * (p - 1), field.y1 + kFieldTextInset, text);
}

}  // namespace

int FieldCapacity(const TextField& field) {
  return (field.x2 - field.x1 - 16) / 8;
}

void EditField(graphics::Graphics& g, platform::Keyboard& keyboard, TextField& field) {
  const std::string old_text = field.text;
  const int capacity = FieldCapacity(field);
  g.settextstyle(graphics::kDefaultFont, graphics::kHorizDir, 1);
  int p = static_cast<int>(field.text.size()) + 1;
  DrawAt(g, field, p, kCursor, 0);
  keyboard.DiscardKeys();
  unsigned char key = 0;
  do {
    key = keyboard.ReadKey();
    if (key == platform::kKeyCtrlBackspace) {
      // Drawing the text and cursor again in the field colour erases them.
      DrawAt(g, field, 1, field.text + std::string(kCursor), field.colour);
      DrawAt(g, field, 1, kCursor, 0);
      field.text.clear();
      p = 1;
    } else if (key >= kFirstTyped && key <= kLastTyped && p < capacity) {
      const std::string typed(1, static_cast<char>(key));
      DrawAt(g, field, p, kCursor, field.colour);
      DrawAt(g, field, p, typed, 0);
      DrawAt(g, field, p + 1, kCursor, 0);
      field.text.resize(p - 1);
      field.text += typed;
      ++p;
    } else if (key == platform::kKeyBackspace && p > 1) {
      --p;
      const std::string erased = field.text.substr(p - 1, 1);
      field.text.resize(p - 1);
      DrawAt(g, field, p + 1, kCursor, field.colour);
      DrawAt(g, field, p, erased, field.colour);
      DrawAt(g, field, p, kCursor, 0);
    }
  } while (key != platform::kKeyEnter && key != platform::kKeyEscape);
  DrawAt(g, field, p, kCursor, field.colour);
  if (key == platform::kKeyEscape) SetFieldText(g, field, old_text);
}

}  // namespace widgets
