#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "generators/icons/picture.h"
#include "generators/icons/result.h"

namespace assets {

// The three kinds of small icons of the sheet, each with its fixed size and
// count.
enum class Section { Tools, Options, Arrows };

struct SectionSpec {
  Section section;
  const char* keyword;  // as written after "sheet" in a source file
  const char* label;    // as shown in messages
  int count;
  int width;
  int height;
};

inline constexpr SectionSpec kSections[] = {
    {Section::Tools, "tools", "tool icons", 19, 29, 29},
    {Section::Options, "options", "option icons", 66, 19, 19},
    {Section::Arrows, "arrows", "arrow icons", 8, 9, 9},
};

const SectionSpec& SpecOf(Section section);

struct Icon {
  int number = 0;     // 1-based within its section
  std::string title;  // what the icon stands for, as written in the source
  int line = 0;       // line of the "icon" directive, for messages
  Picture picture;
};

struct IconSource {
  std::string path;
  Section section = Section::Tools;
  std::vector<Icon> icons;
};

// Reads one pixel-art file:
//
//   # comment
//   sheet tools|options|arrows
//   background C        the colour of '.', one hex digit
//   icon N title...     then one text row per pixel row
//   .....0123...
//
// Pixels are hex digits 0-F (palette indexes) or '.'; every row must be
// exactly as wide as the section's icons and every icon exactly as high.
Result<IconSource> ParseIconSource(std::string_view path, std::string_view text);

// The colour of a pixel character, or -1 for a character that is none.
int PixelColour(char c, int background);

}  // namespace assets
