/*
 * Keeps the tools as one array of pointers, handed out whole as a span or scanned in order for the
 * first tool with a given button.
 */
#include "tools/tools.h"

namespace tools {
namespace {

const app::Tool* const kTable[] = {
    &kBoxes,     &kPencil, &kMagnifier, &kLines,    &kCircles, &kFill,
    &kClippings, &kText,   &kEffects,   &kPolygons, &kSpirals, &kGreys,
};

}  // namespace

std::span<const app::Tool* const> ToolTable() {
  return kTable;
}

const app::Tool* FindTool(app::layout::Button button) {
  for (const app::Tool* tool : kTable) {
    if (tool->button == button) return tool;
  }
  return nullptr;
}

}  // namespace tools
