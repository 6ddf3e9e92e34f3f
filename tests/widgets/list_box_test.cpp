#include "app/widgets/list_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/widgets/widget_screen.h"

namespace widgets {
namespace {

using widgets_testing::WidgetScreen;

// The file chooser's file list: 7 rows.
constexpr int kX1 = 200, kY1 = 230, kX2 = 300, kY2 = 300;

std::string ItemName(int n) {
  return "FICHERO" + std::to_string(n) + ".PCX";
}

void Fill(WidgetScreen& screen, ListBox& list, int items) {
  PlaceList(screen.g(), list, kX1, kY1, kX2, kY2, 15);
  for (int n = 1; n <= items; ++n) AddListItem(screen.g(), list, ItemName(n));
}

enum class Step { Up, Down, ToTwo, ToZero };

struct ScrollCase {
  const char* what;
  int items;
  std::vector<Step> steps;
  int top;
};

// The last page always stays full, so a list whose items fit in its rows
// never scrolls, and one with a single item more scrolls exactly once.
TEST(ListBox, ScrollsOnlyWhileThePageStaysFull) {
  const ScrollCase cases[] = {
      {"5 items in 7 rows", 5, {Step::Down}, 1},
      {"5 items in 7 rows, directly", 5, {Step::ToTwo}, 1},
      {"7 items fill the rows exactly", 7, {Step::Down}, 1},
      {"8 items scroll once", 8, {Step::Down}, 2},
      {"and no further", 8, {Step::Down, Step::Down, Step::Down}, 2},
      {"and back", 8, {Step::Down, Step::Up}, 1},
      {"never above the first item", 8, {Step::Up, Step::Up}, 1},
      {"never to item 0", 8, {Step::ToZero}, 1},
      {"an empty list", 0, {Step::Down, Step::Up}, 1},
  };
  for (const ScrollCase& c : cases) {
    SCOPED_TRACE(c.what);
    WidgetScreen screen;
    ListBox list;
    Fill(screen, list, c.items);
    for (const Step step : c.steps) {
      switch (step) {
        case Step::Up:
          ScrollListUp(screen.g(), list);
          break;
        case Step::Down:
          ScrollListDown(screen.g(), list);
          break;
        case Step::ToTwo:
          ScrollListTo(screen.g(), list, 2);
          break;
        case Step::ToZero:
          ScrollListTo(screen.g(), list, 0);
          break;
      }
    }
    EXPECT_EQ(list.top, c.top);
  }
}

// The rows show the items from top on, one every 10 pixels: a scrolled list
// of items 1..8 looks like an unscrolled one of items 2..8.
TEST(ListBox, ScrolledPageShowsTheNextItems) {
  WidgetScreen screen;
  ListBox list;
  Fill(screen, list, 8);
  ScrollListDown(screen.g(), list);

  WidgetScreen expected;
  ListBox shifted;
  PlaceList(expected.g(), shifted, kX1, kY1, kX2, kY2, 15);
  for (int n = 2; n <= 8; ++n) AddListItem(expected.g(), shifted, ItemName(n));
  EXPECT_EQ(screen.Pixels(kX1, kY1, kX2, kY2), expected.Pixels(kX1, kY1, kX2, kY2));
}

// Each item is written 3 pixels in, its 8 rows within its own 10-row band.
TEST(ListBox, ItemTextPlacedInItsRow) {
  WidgetScreen screen;
  ListBox list;
  PlaceList(screen.g(), list, kX1, kY1, kX2, kY2, 15);
  AddListItem(screen.g(), list, "");
  AddListItem(screen.g(), list, "\xdb");  // a full block
  EXPECT_EQ(screen.Pixels(kX1, kY1 + 10, kX1 + 12, kY1 + 21),
            "\n0FFFFFFFFFFFF\n"
            "0FFFFFFFFFFFF\n"
            "0FF00000000FF\n"
            "0FF00000000FF\n"
            "0FF00000000FF\n"
            "0FF00000000FF\n"
            "0FF00000000FF\n"
            "0FF00000000FF\n"
            "0FF00000000FF\n"
            "0FF00000000FF\n"
            "0FFFFFFFFFFFF\n"
            "0FFFFFFFFFFFF\n");
}

// A list is full at 100 items: the 101st is dropped and changes nothing.
TEST(ListBox, HundredAndFirstItemDropped) {
  WidgetScreen screen;
  ListBox list;
  Fill(screen, list, 100);
  const std::string before = screen.Pixels(kX1, kY1, kX2, kY2);
  AddListItem(screen.g(), list, "OTRO.PCX");
  EXPECT_EQ(list.count, 100);
  EXPECT_EQ(list.items[99], ItemName(100));
  EXPECT_EQ(screen.Pixels(kX1, kY1, kX2, kY2), before);
}

TEST(ListBox, LongItemCutToTwentyCharacters) {
  WidgetScreen screen;
  ListBox list;
  PlaceList(screen.g(), list, kX1, kY1, kX2, kY2, 15);
  AddListItem(screen.g(), list, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  EXPECT_EQ(list.items[0], "ABCDEFGHIJKLMNOPQRST");
}

struct HeightCase {
  int y;
  std::string item;
};

// The row at a height, counted from the list's top edge; a row without an
// item, and a height past the last row, give no hidden item.
TEST(ListBox, ItemAtHeight) {
  WidgetScreen screen;
  ListBox list;
  Fill(screen, list, 8);
  const HeightCase unscrolled[] = {
      {230, ItemName(1)}, {239, ItemName(1)}, {240, ItemName(2)},
      {299, ItemName(7)}, {300, ItemName(7)},  // the bottom edge is the last row, not item 8
  };
  for (const HeightCase& c : unscrolled) EXPECT_EQ(ListItemAt(list, c.y), c.item) << c.y;
  ScrollListDown(screen.g(), list);
  const HeightCase scrolled[] = {{230, ItemName(2)}, {255, ItemName(4)}, {299, ItemName(8)}};
  for (const HeightCase& c : scrolled) EXPECT_EQ(ListItemAt(list, c.y), c.item) << c.y;

  ListBox few;
  Fill(screen, few, 5);
  const HeightCase short_list[] = {{279, ItemName(5)}, {280, ""}, {299, ""}, {300, ""}};
  for (const HeightCase& c : short_list) EXPECT_EQ(ListItemAt(few, c.y), c.item) << c.y;
}

// Clearing empties the list, scrolls it back and blanks its inside.
TEST(ListBox, ClearEmptiesAndBlanks) {
  WidgetScreen screen;
  ListBox list;
  Fill(screen, list, 9);
  ScrollListDown(screen.g(), list);
  ClearList(screen.g(), list);
  EXPECT_EQ(list.count, 0);
  EXPECT_EQ(list.top, 1);
  EXPECT_EQ(ListItemAt(list, 235), "");
  WidgetScreen expected;
  ListBox empty;
  PlaceList(expected.g(), empty, kX1, kY1, kX2, kY2, 15);
  EXPECT_EQ(screen.Pixels(kX1, kY1, kX2, kY2), expected.Pixels(kX1, kY1, kX2, kY2));
}

// Placing a list record again starts it empty.
TEST(ListBox, PlaceStartsEmpty) {
  WidgetScreen screen;
  ListBox list;
  Fill(screen, list, 9);
  ScrollListDown(screen.g(), list);
  PlaceList(screen.g(), list, kX1, kY1, kX2, kY2, 15);
  EXPECT_EQ(list.count, 0);
  EXPECT_EQ(list.top, 1);
  EXPECT_EQ(ListRows(list), 7);
}

}  // namespace
}  // namespace widgets
