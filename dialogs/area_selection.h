#pragma once

#include <optional>

#include "app/app.h"
#include "app/widgets/region.h"

namespace dialogs {

using Int16 = widgets::Int16;

// Marking a rectangle on the whole picture while it covers the whole screen
// (screen pixels are then picture pixels). Both interactions snap to the
// 8-pixel cells of the bit planes, take two left clicks (hold, confirm) and
// are cancelled with the right button, which answers no rectangle. The
// rectangle is drawn in XOR, so nothing stays behind. Callers hide the
// pointer and set the whole-screen viewport first; the pointer is shown
// while the user marks and hidden again on return.

// The area to save or print: a first corner, then a rubber band to the
// pointer. The area has x1 <= x2 and y1 <= y2 and is whole cells (x1, y1
// multiples of 8, x2, y2 one less than a multiple of 8), whichever way it
// was dragged.
std::optional<widgets::Region> SelectArea(app::App& app);

// Moves a rectangle of the size of `start` with the pointer, starting where
// `start` lies (loading passes (0, 0, width - 1, height - 1)): the placed
// rectangle has its left and top edges on the cell grid and never reaches
// past x 639 or y 479. A rectangle that could never fit is not offered.
std::optional<widgets::Region> PlaceRectangle(app::App& app, const widgets::Region& start);

// The corners put in order, then widened to the whole cells they touch.
widgets::Region WidenToCells(widgets::Region area);

}  // namespace dialogs
