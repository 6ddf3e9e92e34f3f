#include "app/widgets/edit_field.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/widgets/widget_screen.h"

namespace widgets {
namespace {

using platform::Script;
using widgets_testing::WidgetScreen;

// The file chooser's name field: 110 pixels wide, so 10 characters fit.
constexpr int kX1 = 300, kY1 = 160, kX2 = 410, kY2 = 180;
// The screen the field and what runs past its right edge can reach.
constexpr int kViewX2 = 639;

struct EditCase {
  const char* what;
  std::string before;
  std::string keys;
  std::string after;
};

std::string Bytes(const char* text, std::size_t size) {
  return std::string(text, size);
}

// Each case types its keys into the field; afterwards the field holds the
// expected text and looks exactly like a field freshly given that text (no
// cursor left, every erased character gone).
TEST(EditField, KeysGiveTheTextAndTheScreen) {
  const EditCase cases[] = {
      {"typing", "", "HOLA\r", "HOLA"},
      {"typing appends", "CASA", "S\r", "CASAS"},
      {"at most 10 characters fit in 110 pixels", "", "ABCDEFGHIJKL\r", "ABCDEFGHIJ"},
      {"a full field still takes Backspace", "", "ABCDEFGHIJ\bXY\r", "ABCDEFGHIX"},
      {"Backspace removes the last character", "", "ABC\bD\r", "ABD"},
      {"Backspace on an empty field does nothing", "", "\b\bX\r", "X"},
      {"Ctrl+Backspace empties the field", "VIEJO", "\x7fNUEVO\r", "NUEVO"},
      {"Esc restores the old text", "VIEJO", "ABC\x1b", "VIEJO"},
      {"Esc restores it after Ctrl+Backspace", "VIEJO", "\x7fXY\x1b", "VIEJO"},
      {"Esc restores it after Backspace", "VIEJO", "\b\b\b\x1b", "VIEJO"},
      {"left arrow types K, its scan code", "", Bytes("\0K\r", 3), "K"},
      {"up arrow and F1 type H and ;", "A", Bytes("\0H\0;\r", 5), "AH;"},
      {"arrows are refused in a full field", "ABCDEFGHIJ", Bytes("\0K\r", 3), "ABCDEFGHIJ"},
      {"a longer text than fits takes no character", "ABCDEFGHIJKL", "Z\r", "ABCDEFGHIJKL"},
      {"but takes Backspace", "ABCDEFGHIJKL", "\b\bZ\r", "ABCDEFGHIJ"},
      {"and Ctrl+Backspace", "ABCDEFGHIJKL",
       "\x7f"
       "AB\r",
       "AB"},
      {"n tilde and C cedilla are typed, box drawing and controls are not", "",
       "\x1f\xb0\xa4\x80\xaf\xff\r", "\xa4\x80\xaf"},
      {"keys after Enter are not read", "", "AB\rCD\r", "AB"},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.what);
    WidgetScreen screen(Script().Keys(c.keys));
    TextField field;
    PlaceTextField(screen.g(), field, kX1, kY1, kX2, kY2, 15, c.before);
    screen.app().mouse.MouseHide();
    EditField(screen.g(), screen.keyboard(), field);
    screen.app().mouse.MouseShow();
    EXPECT_EQ(field.text, c.after);

    WidgetScreen expected;
    TextField fresh;
    PlaceTextField(expected.g(), fresh, kX1, kY1, kX2, kY2, 15, c.after);
    EXPECT_EQ(screen.Pixels(kX1, kY1, kViewX2, kY2), expected.Pixels(kX1, kY1, kViewX2, kY2));
  }
}

// Keys pressed before editing begins are thrown away, not typed.
TEST(EditField, KeysWaitingBeforeEditingAreDiscarded) {
  WidgetScreen screen(Script().Keys("XYZ").Move(0, 0).Keys("A\r"));
  int x = 0;
  int y = 0;
  screen.app().mouse.MousePosition(x, y);  // the user typed XYZ meanwhile
  ASSERT_TRUE(screen.keyboard().KeyWaiting());
  TextField field;
  PlaceTextField(screen.g(), field, kX1, kY1, kX2, kY2, 15, "");
  EditField(screen.g(), screen.keyboard(), field);
  EXPECT_EQ(field.text, "A");
}

// While editing, the cursor stands after the last character.
TEST(EditField, CursorAfterTheLastCharacter) {
  WidgetScreen screen(Script().Keys("AB"));
  TextField field;
  PlaceTextField(screen.g(), field, kX1, kY1, kX2, kY2, 15, "");
  // The script ends while the field waits for a key.
  EXPECT_THROW(EditField(screen.g(), screen.keyboard(), field), platform::ScriptEnded);
  WidgetScreen expected;
  TextField fresh;
  PlaceTextField(expected.g(), fresh, kX1, kY1, kX2, kY2, 15, "AB");
  expected.g().setcolor(0);
  expected.g().outtextxy(kX1 + 6 + 16, kY1 + 6, "_");
  EXPECT_EQ(screen.Pixels(kX1, kY1, kX2, kY2), expected.Pixels(kX1, kY1, kX2, kY2));
}

TEST(TextField, NewTextReplacesTheOldInside) {
  WidgetScreen screen;
  TextField field;
  PlaceTextField(screen.g(), field, 15, 315, 300, 335, 15, "UN NOMBRE LARGO.PCX");
  SetFieldText(screen.g(), field, "CASA.PCX");
  EXPECT_EQ(field.text, "CASA.PCX");
  WidgetScreen expected;
  TextField fresh;
  PlaceTextField(expected.g(), fresh, 15, 315, 300, 335, 15, "CASA.PCX");
  EXPECT_EQ(screen.Pixels(10, 310, 305, 340), expected.Pixels(10, 310, 305, 340));
}

// Setting a field to its own text keeps it.
TEST(TextField, OwnTextKept) {
  WidgetScreen screen;
  TextField field;
  PlaceTextField(screen.g(), field, 15, 315, 300, 335, 15, "SIN.NOMBRE");
  SetFieldText(screen.g(), field, field.text);
  EXPECT_EQ(field.text, "SIN.NOMBRE");
}

TEST(TextField, Capacity) {
  struct CapacityCase {
    int x1, x2, capacity;
  };
  // The name field and the picture name label of the panel.
  const CapacityCase cases[] = {{300, 410, 11}, {15, 300, 33}, {0, 16, 0}, {0, 23, 0}, {0, 24, 1}};
  for (const CapacityCase& c : cases) {
    TextField field;
    SetRegion(field, c.x1, 0, c.x2, 20);
    EXPECT_EQ(FieldCapacity(field), c.capacity) << c.x1 << ".." << c.x2;
  }
}

}  // namespace
}  // namespace widgets
