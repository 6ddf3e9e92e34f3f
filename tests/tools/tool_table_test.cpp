/*
 * Walks the whole tool table once, collecting buttons and numbers in sets so that a duplicate
 * shows as a failed insert, and checks each tool's options against the icon limits.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/tool.h"
#include "tools/tools.h"

namespace {

// Every tool has its own button and number, and options that fit the
// option block and the dialog's icons.
TEST(ToolTable, TwelveToolsEachWithItsOwnButtonNumberAndOptions) {
  std::set<app::layout::Button> buttons;
  std::set<int> numbers;
  for (const app::Tool* tool : tools::ToolTable()) {
    EXPECT_TRUE(buttons.insert(tool->button).second) << tool->label;
    EXPECT_TRUE(numbers.insert(tool->number).second) << tool->label;
    EXPECT_EQ(tools::FindTool(tool->button), tool) << tool->label;
    const app::OptionIcons& o = tool->options.icons;
    // Fatal, unlike the other checks, so the sum below never runs over more than six rows.
    ASSERT_LE(o.rows, 6) << tool->label;
    if (o.rows == 0) continue;
    EXPECT_TRUE(tool->options.read && tool->options.write) << tool->label;
    EXPECT_NE(tool->make_state, nullptr) << tool->label << ": its options need a state";
    int icons = 0;
    for (int r = 0; r < o.rows; ++r) icons += o.counts[r];
    EXPECT_GE(o.first_icon, 1) << tool->label;
    // The last icon is inclusive: four icons from 55 end at 58 and pass, five fail.
    EXPECT_LE(o.first_icon + icons - 1, 58) << tool->label << ": the print options' icons follow";
  }
  EXPECT_EQ(numbers.size(), 12u);
  EXPECT_EQ(tools::FindTool(app::layout::Button::Undo), nullptr);
}

}  // namespace
