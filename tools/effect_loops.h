#pragma once

#include "tools/pixel_block.h"

namespace tools {

// The pixel loops of the effects and the greys over a block that holds the
// whole rectangle (corners in order). Each runs the tool's loop in its own
// order wherever a later pixel sees an earlier write, and the quickest order
// that gives the same pixels elsewhere.

// Effects 0..7 with the foreground and background colours; false when the
// effect number is none of them (nothing changed).
bool RunEffect(PixelBlock& block, int effect, int foreground, int background);

// Greys options 0..2; false when the option is none of them.
bool RunGreys(PixelBlock& block, int option, int foreground, int background);

}  // namespace tools
