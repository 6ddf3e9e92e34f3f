#pragma once

// The places the scenario tests press on the control panel, the message
// box and the options dialog, written out as the tests' own numbers. They
// are kept apart from the program's layout on purpose: a layout that moved
// a button still fails the tests that press it.
#include "platform/mouse_driver.h"
#include "platform/scripted/script.h"

namespace testing_support {

struct ScreenPoint {
  int x = 0;
  int y = 0;
};

namespace panel {

// The icon buttons, 30 pixels square from their corner; each point lies
// 5 pixels inside the corner.
inline constexpr ScreenPoint kSave{25, 380};
inline constexpr ScreenPoint kLoad{55, 380};
inline constexpr ScreenPoint kPrint{85, 380};
inline constexpr ScreenPoint kExit{115, 375};
inline constexpr ScreenPoint kLapiz{20, 415};
inline constexpr ScreenPoint kLineas{50, 415};
inline constexpr ScreenPoint kCuadros{80, 415};
inline constexpr ScreenPoint kCirculos{110, 415};
inline constexpr ScreenPoint kPoligonos{140, 415};
inline constexpr ScreenPoint kEspirales{170, 415};
inline constexpr ScreenPoint kUndo{200, 415};
inline constexpr ScreenPoint kFullView{230, 415};
inline constexpr ScreenPoint kLupa{20, 445};
inline constexpr ScreenPoint kRelleno{50, 445};
inline constexpr ScreenPoint kRecortes{80, 445};
inline constexpr ScreenPoint kEfectos{110, 445};
inline constexpr ScreenPoint kGrises{140, 445};
inline constexpr ScreenPoint kTextos{170, 445};
inline constexpr ScreenPoint kPaletteEditor{200, 445};

// The name label (15, 315)-(300, 335) and the readout label
// (110, 345)-(200, 365).
inline constexpr ScreenPoint kNameLabel{30, 325};
inline constexpr ScreenPoint kReadout{150, 355};

// Palette swatch i and pattern swatch i are 10 pixels wide from
// x = 211 + 10i; the choice divides from the box's edge at x = 210, so the
// middle of a swatch is safe from both readings.
inline constexpr int kPaletteY = 355;
constexpr ScreenPoint PaletteSwatch(int colour) {
  return {210 + 10 * colour + 5, kPaletteY};
}
inline constexpr int kPatternY = 385;
constexpr ScreenPoint PatternSwatch(int pattern) {
  return {210 + 10 * pattern + 5, kPatternY};
}

// The thickness control: thin up to x = 350, thick after it.
inline constexpr ScreenPoint kThin{345, 385};
inline constexpr ScreenPoint kThick{355, 385};

// The scroll control's arrows, above and below the indicator.
inline constexpr ScreenPoint kScrollUp{400, 365};
inline constexpr ScreenPoint kScrollDown{400, 400};

// The magnifier's arrows, a 3 x 3 grid of 15-pixel cells from (420, 360).
inline constexpr int kArrowLeftX = 425, kArrowMiddleX = 442, kArrowRightX = 460;
inline constexpr int kArrowUpY = 365, kArrowMiddleY = 382, kArrowDownY = 400;

// The zoom panel's top left cell.
inline constexpr ScreenPoint kZoomFirstCell{482, 322};

// A place on the zoom panel where the pointer rests: nothing answers a
// press or a move there unless the magnifier is the tool.
inline constexpr ScreenPoint kRest{600, 460};

}  // namespace panel

// The message box's buttons, in a row at y = 310..330.
namespace answer {
inline constexpr ScreenPoint kSi{240, 320};
inline constexpr ScreenPoint kNo{320, 320};
inline constexpr ScreenPoint kCancel{400, 320};
}  // namespace answer

// The options dialog of a tool or of the print button: icon column j of
// row r, and its "  SI".
namespace options {
constexpr ScreenPoint Icon(int column, int row) {
  return {191 + 20 * column + 5, 261 + 20 * row + 5};
}
inline constexpr ScreenPoint kSi{285, 370};
}  // namespace options

// A press at the place, seen by one reading, then its release.
inline platform::Script& Press(platform::Script& script, ScreenPoint at,
                               int buttons = platform::kLeftButton) {
  return script.Click(at.x, at.y, buttons);
}

}  // namespace testing_support
