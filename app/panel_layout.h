/*
 * Fixes the screen geometry at compile time, as regions for the canvas, the labels and the
 * controls and as a table of icon buttons. Regions run left, top, right, bottom with the last
 * column and row included. The table holds only each button's top-left corner and icon;
 * ButtonRegion looks a button up there and adds the common size.
 */
#pragma once

#include "app/widgets/region.h"

namespace app {

// Where everything lies on the screen: the canvas window above, the control
// panel below.
namespace layout {
using widgets::Region;

// Starts at (0, 0), so screen coordinates over the canvas are canvas coordinates too. Its 300 rows
// must agree with kCanvasRows.
inline constexpr Region kCanvasWindow{0, 0, 639, 299};
inline constexpr Region kControlPanel{0, 300, 639, 479};
inline constexpr Region kNameLabel{15, 315, 300, 335};
inline constexpr Region kToolLabel{15, 345, 100, 365};
inline constexpr Region kReadoutLabel{110, 345, 200, 365};
inline constexpr Region kPalette{210, 345, 371, 365};
inline constexpr Region kPatternStrip{210, 375, 331, 395};
inline constexpr Region kThicknessControl{340, 375, 360, 395};
inline constexpr Region kScrollControl{390, 360, 410, 405};
inline constexpr Region kMagnifierArrows{420, 360, 466, 405};
inline constexpr Region kZoomPanel{480, 320, 630, 470};

// The nineteen icon buttons in the order the panel places them, with their
// tool icons.
enum class Button {
  Save,
  Load,
  Print,
  Exit,
  Lapiz,
  Lineas,
  Cuadros,
  Circulos,
  Poligonos,
  Espirales,
  Undo,
  FullView,
  Lupa,
  Relleno,
  Recortes,
  Efectos,
  Grises,
  Textos,
  PaletteEditor,
};
// Must grow with the enum and the table: a slot without an entry would be zeroed and read as Save
// at (0, 0).
inline constexpr int kButtonCount = 19;
struct IconButtonPlace {
  Button button;
  int x;
  int y;
  int icon;
};
inline constexpr IconButtonPlace kIconButtons[kButtonCount] = {
    {Button::Save, 15, 370, 11},
    {Button::Load, 45, 370, 12},
    {Button::Print, 75, 370, 17},
    {Button::Exit, 110, 370, 13},
    {Button::Lapiz, 15, 410, 3},
    {Button::Lineas, 45, 410, 4},
    {Button::Cuadros, 75, 410, 2},
    {Button::Circulos, 105, 410, 5},
    {Button::Poligonos, 135, 410, 7},
    {Button::Espirales, 165, 410, 6},
    {Button::Undo, 195, 410, 15},
    {Button::FullView, 225, 410, 16},
    {Button::Lupa, 15, 440, 1},
    {Button::Relleno, 45, 440, 10},
    {Button::Recortes, 75, 440, 8},
    {Button::Efectos, 105, 440, 9},
    {Button::Grises, 135, 440, 19},
    {Button::Textos, 165, 440, 14},
    {Button::PaletteEditor, 195, 440, 18},
};

// The region of an icon button: 30 x 30 from its place.
constexpr Region ButtonRegion(Button button) {
  // Matches on the button itself, so the table's order does not matter here.
  for (const IconButtonPlace& place : kIconButtons) {
    if (place.button == button) {
      // The corners are inclusive, hence 29: Save at (15, 370) ends at (44, 399).
      return Region{static_cast<widgets::Int16>(place.x), static_cast<widgets::Int16>(place.y),
                    static_cast<widgets::Int16>(place.x + 29),
                    static_cast<widgets::Int16>(place.y + 29)};
    }
  }
  return Region{};
}

inline constexpr int kNamePlateX = 267;
inline constexpr int kNamePlateY = 412;

}  // namespace layout
}  // namespace app
