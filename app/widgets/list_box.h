#pragma once

#include <array>
#include <string>
#include <string_view>

#include "app/widgets/box.h"
#include "graphics/graphics.h"

namespace widgets {

inline constexpr int kMostListItems = 100;
inline constexpr std::size_t kMostListItemLength = 20;
inline constexpr int kListRowHeight = 10;

// A box of rows of text, 10 pixels each, that scrolls over up to 100 items.
// Items are numbered 1..count; item n is items[n - 1], the first 20
// characters of the text added, and full_items[n - 1] the whole text, so
// that a name longer than a row shows is still chosen whole.
struct ListBox : Box {
  std::array<std::string, kMostListItems> items;
  std::array<std::string, kMostListItems> full_items;
  Int16 top = 1;    // number of the item in the first row, at least 1
  Int16 count = 0;  // items held, 0..100
};

// The number of rows the list shows.
int ListRows(const ListBox& list);

// PlaceBox, then an empty list scrolled to its first item; no rows drawn.
void PlaceList(graphics::Graphics& g, ListBox& list, int x1, int y1, int x2, int y2, int colour);

// Redraws the inside of the list with the items on its page. A row shows
// only the characters that fit inside the list's outline.
void DrawList(graphics::Graphics& g, const ListBox& list);

// Makes item n the first one shown, and redraws, only when the page that
// begins there is full: a list whose items fit in its rows never scrolls.
void ScrollListTo(graphics::Graphics& g, ListBox& list, int n);
void ScrollListUp(graphics::Graphics& g, ListBox& list);
void ScrollListDown(graphics::Graphics& g, ListBox& list);

// Appends the text, shown by its first 20 characters; a full list drops
// it. The list is redrawn only when the new item falls on the page shown.
void AddListItem(graphics::Graphics& g, ListBox& list, std::string_view text);

// Empties the list, scrolls it to the top and redraws it.
void ClearList(graphics::Graphics& g, ListBox& list);

// The whole text of the item shown in the row at screen height y, or the
// empty string for a row with no item. The list's top and bottom edge lines count as its first
// and last rows.
std::string ListItemAt(const ListBox& list, int y);

}  // namespace widgets
