/*
 * Keeps a list's items and paints the page that starts at top. Scrolling and adding change top or
 * count first and then call DrawList, which repaints the whole inside from those fields.
 * ListItemAt uses the same row height and top to turn a screen height back into an item.
 */
#include "app/widgets/list_box.h"

#include <algorithm>

#include "app/widgets/text.h"

namespace widgets {
namespace {

// Where the text of row i (1-based) begins, from (x1, y1).
constexpr int kItemInsetX = 3;
constexpr int kItemRowOffsetY = 8;
constexpr int kCellWidth = 8;

// The characters of a row that fit between the inset and the right outline.
std::size_t RowCharacters(const ListBox& list) {
  // For x1 = 100 and x2 = 200 the width is 97 pixels, which holds 12 whole characters.
  const int width = list.x2 - 1 - (list.x1 + kItemInsetX) + 1;
  return width > 0 ? static_cast<std::size_t>(width / kCellWidth) : 0;
}

}  // namespace

int ListRows(const ListBox& list) {
  return (list.y2 - list.y1) / kListRowHeight;
}

void PlaceList(graphics::Graphics& g, ListBox& list, int x1, int y1, int x2, int y2, int colour) {
  PlaceBox(g, list, x1, y1, x2, y2, colour);
  // Strings from earlier use stay in the arrays; count decides which ones are live.
  list.count = 0;
  list.top = 1;
}

void DrawList(graphics::Graphics& g, const ListBox& list) {
  g.setfillstyle(graphics::kSolidFill, list.colour);
  g.bar(list.x1 + 1, list.y1 + 1, list.x2 - 1, list.y2 - 1);
  g.setcolor(0);
  g.settextstyle(graphics::kDefaultFont, graphics::kHorizDir, 1);
  const int rows = ListRows(list);
  const std::size_t shown = RowCharacters(list);
  for (int i = 1; i <= rows; ++i) {
    const int n = list.top + i - 1;
    if (n < 1 || n > list.count) continue;
    // Row 1 starts 2 pixels below y1, row 2 at 12.
    g.outtextxy(list.x1 + kItemInsetX, list.y1 + kListRowHeight * i - kItemRowOffsetY,
                std::string_view(list.items[n - 1]).substr(0, shown));
  }
}

void ScrollListTo(graphics::Graphics& g, ListBox& list, int n) {
  // With 12 items and 10 rows, n can be 1 to 3; item 3 begins the last full page.
  if (n < 1 || n + ListRows(list) - 1 > list.count) return;
  list.top = static_cast<Int16>(n);
  DrawList(g, list);
}

void ScrollListUp(graphics::Graphics& g, ListBox& list) {
  ScrollListTo(g, list, list.top - 1);
}

void ScrollListDown(graphics::Graphics& g, ListBox& list) {
  ScrollListTo(g, list, list.top + 1);
}

void AddListItem(graphics::Graphics& g, ListBox& list, std::string_view text) {
  if (list.count >= kMostListItems) return;
  ++list.count;
  list.items[list.count - 1] = std::string(text.substr(0, kMostListItemLength));
  list.full_items[list.count - 1] = WidgetText(text);
  // With top 1 and 10 rows, items 1 to 10 redraw the list and item 11 does not.
  if (list.count < list.top + ListRows(list)) DrawList(g, list);
}

void ClearList(graphics::Graphics& g, ListBox& list) {
  list.count = 0;
  list.top = 1;
  DrawList(g, list);
}

std::string ListItemAt(const ListBox& list, int y) {
  const int rows = ListRows(list);
  // The clamp below needs an upper bound that is not negative.
  if (rows < 1) return {};
  // With 10 rows and y2 = y1 + 100, a press on y2 gives row 10, which is clamped to 9.
  const int row = std::clamp((y - list.y1) / kListRowHeight, 0, rows - 1);
  const int n = row + list.top;
  if (n < 1 || n > list.count) return {};
  return list.full_items[n - 1];
}

}  // namespace widgets
