#pragma once

#include <string>
#include <string_view>

#include "app/widgets/region.h"
#include "graphics/graphics.h"

namespace widgets {

// How a field shows a text longer than it: by its end (a name, whose end
// tells most), or, for a directory in full, by its drive and its last
// folders with the folders between them left out (ShortenedPath).
enum class LongText { ShowEnd, ShortenPath };

// A one-line text in a black outline, such as the picture name label.
struct TextField : Region {
  Int16 colour = 0;  // background of the field
  std::string text;  // code page 437, at most 255 characters
  LongText long_text = LongText::ShowEnd;
};

// Where the first character of a field's text is drawn, from (x1, y1).
inline constexpr int kFieldTextInset = 6;

// Stores region and colour, draws the black outline, then SetFieldText.
void PlaceTextField(graphics::Graphics& g, TextField& field, int x1, int y1, int x2, int y2,
                    int colour, std::string_view text);

// Stores the text and redraws the inside of the field with it, in black in
// the 8 x 8 font. A text longer than the field is shown shortened as the
// field's long_text says, in as many characters as fit inside the outline,
// and nothing is painted beyond the field; the field keeps the whole text.
void SetFieldText(graphics::Graphics& g, TextField& field, std::string_view text);

// How many characters the field shows from its text inset to its outline.
int FieldShownCharacters(const TextField& field);

// What stands for the folders a shortened directory leaves out.
inline constexpr std::string_view kLeftOut = "...";

// A directory in full (C:\HOME\ANA\DIBUJOS\) in at most `shown`
// characters: whole when it fits; otherwise its drive's root, "...\" and
// as many of its last folders as fit, then as many of its first ones
// (C:\HOME\...\DIBUJOS\). When not even the last folder fits, its end
// follows "C:\...". A text that is not a directory from its drive, or a
// field too narrow for "C:\...", shows its end.
std::string ShortenedPath(std::string_view path, std::size_t shown);

}  // namespace widgets
