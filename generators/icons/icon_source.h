#pragma once

#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "app/icon_sheet.h"
#include "generators/icons/picture.h"
#include "generators/icons/result.h"

namespace assets {

// The three kinds of small icons of the sheet, each with its fixed size and
// count. The counts and record sizes are those the program's loader reads.
enum class Section { Tools, Options, Arrows };

struct SectionSpec {
  Section section;
  const char* keyword;  // as written after "sheet" in a source file
  const char* label;    // as shown in messages
  int count;
  int width;
  int height;
  unsigned record_bytes;  // of each icon's image record
};

template <typename Records>
inline constexpr int kRecordCount = static_cast<int>(std::tuple_size_v<Records>);

inline constexpr SectionSpec kSections[] = {
    {Section::Tools, "tools", "tool icons", kRecordCount<decltype(app::IconSheet::tool_icons)>, 29,
     29, app::kToolIconBytes},
    {Section::Options, "options", "option icons",
     kRecordCount<decltype(app::IconSheet::option_icons)>, 19, 19, app::kOptionIconBytes},
    {Section::Arrows, "arrows", "arrow icons", kRecordCount<decltype(app::IconSheet::arrow_icons)>,
     9, 9, app::kArrowIconBytes},
};

constexpr const SectionSpec& SpecOf(Section section) {
  for (const SectionSpec& spec : kSections) {
    if (spec.section == section) return spec;
  }
  return kSections[0];
}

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
