#pragma once

#include <string>
#include <string_view>

#include "app/widgets/region.h"
#include "graphics/graphics.h"

namespace widgets {

// A bevelled button with a caption. The face and caption colours are not
// kept: every dialog uses face 7 with a black caption. Buttons do not change
// their look when pressed.
struct PushButton : Region {
  std::string caption;  // code page 437, at most 255 characters
};

inline constexpr int kButtonFace = 7;
inline constexpr int kButtonCaption = 0;

// Stores region and caption, draws the black outline, the lit top and left
// edges, the shadowed bottom and right edges, then the face.
void PlacePushButton(graphics::Graphics& g, PushButton& button, int x1, int y1, int x2, int y2,
                     int face_colour, int caption_colour, std::string_view caption);

// Fills the face and writes the caption in the 8 x 8 font.
void PaintButtonFace(graphics::Graphics& g, const PushButton& button, int face_colour,
                     int caption_colour);

}  // namespace widgets
