/*
 * Converts the print options to the dialog's rows and back.
 */
#include "print/print_options.h"

namespace print {

const app::OptionIcons kPrintOptionIcons{.first_icon = 59, .rows = 4, .counts = {2, 2, 2, 2}};

app::OptionRows ReadPrintOptions(const app::OptionVariables& o) {
  app::OptionRows c{};
  c[0] = o.print_area_option;
  c[1] = o.print_polarity;
  // Two rows of two choices hold scales 0 to 3: scale 2 becomes 1 and 0, and 1 * 2 + 0 restores
  // it.
  c[2] = static_cast<std::int16_t>(o.print_scale / 2);
  c[3] = static_cast<std::int16_t>(o.print_scale % 2);
  return c;
}

void WritePrintOptions(app::OptionVariables& o, const app::OptionRows& c) {
  o.print_area_option = c[0];
  o.print_polarity = c[1];
  o.print_scale = static_cast<std::int16_t>(c[2] * 2 + c[3]);
}

}  // namespace print
