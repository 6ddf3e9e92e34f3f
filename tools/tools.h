#pragma once

#include <span>

#include "app/tool.h"

namespace tools {

// The twelve tools, one file each.
extern const app::Tool kBoxes;
extern const app::Tool kPencil;
extern const app::Tool kMagnifier;
extern const app::Tool kLines;
extern const app::Tool kCircles;
extern const app::Tool kFill;
extern const app::Tool kClippings;
extern const app::Tool kText;
extern const app::Tool kEffects;
extern const app::Tool kPolygons;
extern const app::Tool kSpirals;
extern const app::Tool kGreys;

// The tools in the order of their numbers.
std::span<const app::Tool* const> ToolTable();
// The tool of a panel button; nothing for the other buttons.
const app::Tool* FindTool(app::layout::Button button);

}  // namespace tools
