/*
 * Draws a one-line text in a box and shortens what does not fit. Placing stores the region and
 * colour first, because SetFieldText reads both to clear the inside and to work out the character
 * limit. That limit then goes either to a plain cut that keeps the end or to ShortenedPath, while
 * the field keeps its stored text.
 */
#include "app/widgets/text_field.h"

#include <vector>

#include "app/widgets/text.h"

namespace widgets {
namespace {

// The last `shown` characters of a text.
std::string_view End(std::string_view text, std::size_t shown) {
  return text.size() > shown ? text.substr(text.size() - shown) : text;
}

}  // namespace

void PlaceTextField(graphics::Graphics& g, TextField& field, int x1, int y1, int x2, int y2,
                    int colour, std::string_view text) {
  SetRegion(field, x1, y1, x2, y2);
  field.colour = static_cast<Int16>(colour);
  g.setcolor(0);
  g.setlinestyle(graphics::kSolidLine, 0, graphics::kNormWidth);
  g.rectangle(x1, y1, x2, y2);
  SetFieldText(g, field, text);
}

void SetFieldText(graphics::Graphics& g, TextField& field, std::string_view text) {
  // Copied first: the text may be the field's own.
  field.text = WidgetText(text);
  g.setfillstyle(graphics::kSolidFill, field.colour);
  g.bar(field.x1 + 1, field.y1 + 1, field.x2 - 1, field.y2 - 1);
  g.settextstyle(graphics::kDefaultFont, graphics::kHorizDir, 1);
  g.setcolor(0);
  const std::size_t shown = static_cast<std::size_t>(FieldShownCharacters(field));
  const std::string visible = field.long_text == LongText::ShortenPath
                                  ? ShortenedPath(field.text, shown)
                                  : std::string(End(field.text, shown));
  g.outtextxy(field.x1 + kFieldTextInset, field.y1 + kFieldTextInset, visible);
}

std::string ShortenedPath(std::string_view path, std::size_t shown) {
  if (path.size() <= shown) return std::string(path);
  const std::size_t root = path.size() >= 3 && path[1] == ':' && path[2] == '\\' ? 3 : 0;
  const std::string_view marker = kLeftOut;
  // Past this check the root and marker fit, so the subtraction from shown further down cannot
  // wrap.
  if (root == 0 || shown < root + marker.size()) return std::string(End(path, shown));
  // The folders after the root, each with its backslash.
  std::vector<std::string_view> folders;
  for (std::size_t start = root; start < path.size();) {
    std::size_t end = path.find('\\', start);
    // A last part without a closing backslash is kept as a folder too.
    end = end == std::string_view::npos ? path.size() : end + 1;
    folders.push_back(path.substr(start, end - start));
    start = end;
  }
  const std::size_t fixed = root + marker.size() + 1;  // "C:\" and "...\"
  if (folders.empty() || fixed + folders.back().size() > shown) {
    return std::string(path.substr(0, root)) + std::string(marker) +
           std::string(End(path, shown - root - marker.size()));
  }
  std::size_t used = fixed;
  std::size_t last = folders.size();  // folders[last..] are shown
  while (last > 0 && used + folders[last - 1].size() <= shown) used += folders[--last].size();
  std::size_t first = 0;  // folders[..first) are shown
  while (first < last && used + folders[first].size() <= shown) used += folders[first++].size();
  std::string shortened(path.substr(0, root));
  for (std::size_t i = 0; i < first; ++i) shortened += folders[i];
  shortened += std::string(marker) + "\\";
  for (std::size_t i = last; i < folders.size(); ++i) shortened += folders[i];
  return shortened;
}

int FieldShownCharacters(const TextField& field) {
  constexpr int kCellWidth = 8;
  // Both end columns count: x1 = 100 and x2 = 200 leave columns 106 to 199, 94 pixels or 11 whole
  // characters. A field too narrow gives 0, never a negative that the caller's cast to size_t
  // would turn huge.
  const int width = field.x2 - 1 - (field.x1 + kFieldTextInset) + 1;
  return width > 0 ? width / kCellWidth : 0;
}

}  // namespace widgets
