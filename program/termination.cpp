#include "program/termination.h"

namespace app {

// Nothing is kept yet: the rescue copy of an unsaved picture comes with
// saving.
void WriteRescueCopy(App&) {}

}  // namespace app
