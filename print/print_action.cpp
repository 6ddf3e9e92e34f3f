#include "print/print_action.h"

#include "app/app.h"

namespace print {

// Printing comes with the printer layouts.
void PrintAction(app::App&) {}

}  // namespace print
