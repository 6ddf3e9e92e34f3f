#include "app/widgets/text_field.h"

#include "app/widgets/text.h"

namespace widgets {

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
  std::string_view visible = field.text;
  if (visible.size() > shown) visible.remove_prefix(visible.size() - shown);
  g.outtextxy(field.x1 + kFieldTextInset, field.y1 + kFieldTextInset, visible);
}

int FieldShownCharacters(const TextField& field) {
  constexpr int kCellWidth = 8;
  const int width = field.x2 - 1 - (field.x1 + kFieldTextInset) + 1;
  return width > 0 ? width / kCellWidth : 0;
}

}  // namespace widgets
