#pragma once

#include <string>
#include <string_view>

#include "app/widgets/region.h"
#include "graphics/graphics.h"

namespace widgets {

// A one-line text in a black outline, such as the picture name label.
struct TextField : Region {
  Int16 colour = 0;  // background of the field
  std::string text;  // code page 437, at most 255 characters
};

// Where the first character of a field's text is drawn, from (x1, y1).
inline constexpr int kFieldTextInset = 6;

// Stores region and colour, draws the black outline, then SetFieldText.
void PlaceTextField(graphics::Graphics& g, TextField& field, int x1, int y1, int x2, int y2,
                    int colour, std::string_view text);

// Stores the text and redraws the inside of the field with it, in black in
// the 8 x 8 font. A text longer than the field shows its end, as many
// characters as fit inside the outline: a long directory shows its last
// folders, and nothing is painted beyond the field.
void SetFieldText(graphics::Graphics& g, TextField& field, std::string_view text);

// How many characters the field shows from its text inset to its outline.
int FieldShownCharacters(const TextField& field);

}  // namespace widgets
