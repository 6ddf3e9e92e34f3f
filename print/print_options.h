#pragma once

#include "app/app_state.h"
#include "app/tool.h"

namespace print {

// The print button's options dialog: area option, polarity, and the print
// scale split into two rows (scale div 2, scale mod 2).
extern const app::OptionIcons kPrintOptionIcons;

// The dialog's choices the print options stand for, and back.
app::OptionRows ReadPrintOptions(const app::OptionVariables& o);
void WritePrintOptions(app::OptionVariables& o, const app::OptionRows& c);

}  // namespace print
