#pragma once

#include "app/app.h"
#include "app/widgets/region.h"

namespace dialogs {

using Int16 = widgets::Int16;

// Marking a rectangle on the whole picture while it covers the whole screen
// (screen pixels are then picture pixels). Both interactions snap to the
// 8-pixel cells of the bit planes, take two left clicks (hold, confirm) and
// are cancelled with the right button, which gives -1 in all four
// coordinates. The rectangle is drawn in XOR, so nothing stays behind.
// Callers hide the pointer and set the whole-screen viewport first.

// The area to save or print: a first corner, then a rubber band to the
// pointer. On return x1 <= x2 and y1 <= y2 and the area is whole cells
// (x1, y1 multiples of 8, x2, y2 one less than a multiple of 8), whichever
// way it was dragged; or all four are -1. The pointer is hidden on return.
void SelectArea(app::App& app, Int16& x1, Int16& y1, Int16& x2, Int16& y2);

// Moves a rectangle of fixed size with the pointer: called with its start
// (0, 0, width - 1, height - 1), it gives the placed rectangle, its left
// and top edges on the cell grid and never past x 639 or y 479, with the
// pointer hidden; or all four -1 with the pointer shown.
void PlaceRectangle(app::App& app, Int16& x1, Int16& y1, Int16& x2, Int16& y2);

// The corners put in order, then widened to the whole cells they touch.
void WidenToCells(Int16& x1, Int16& y1, Int16& x2, Int16& y2);

}  // namespace dialogs
