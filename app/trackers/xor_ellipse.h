#pragma once

#include "graphics/graphics.h"

namespace trackers {

// The outline of the ellipse around (cx, cy) with radii rx, ry as 30 straight
// segments, in the write mode, colour and line style that the caller has set
// (XOR for the trackers). Each vertex pixel is inverted once more before the
// segment that ends there, so that in XOR the vertices, which the segments
// meeting there would invert twice, stay on the outline. The sequence depends
// on the arguments only: a second call erases the first.
void XorEllipse(graphics::Graphics& graphics, int cx, int cy, int rx, int ry);

}  // namespace trackers
