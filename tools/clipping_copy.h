#pragma once

#include "graphics/graphics.h"
#include "tools/pixel_block.h"

namespace app {
struct App;
}

namespace tools {

// Copies the source rectangle (corners in order) as one screen image to
// (left, top), combined by the operation. Source rows outside the canvas
// window are taken from the picture store, never from the control panel
// below the window. Like putimage, draws nothing when the copy would begin
// left of or above the window, and cuts it at the window's other edges.
// True when all of the copy landed in the window.
bool PasteBlock(app::App& app, const Area& source, int left, int top, graphics::PutOp op);

// The stretched copy of the source into the target (both with corners in
// order), any picture rows: each target pixel takes the source pixel at
// its proportional place, combined with it by the paste operation (0 COPY,
// 1 XOR, 2 OR, 3 AND, 4 NOT) on the 4-bit indexes. A target one column wide
// takes the source's first column, one row high its first row.
void StretchBlock(app::App& app, const Area& source, const Area& target, int operation);

}  // namespace tools
