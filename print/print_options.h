#pragma once

#include "app/tool.h"

namespace print {

// The print button's options dialog: area option, polarity, and the print
// scale split into two rows (scale div 2, scale mod 2).
extern const app::ToolOptions kPrintOptions;

}  // namespace print
