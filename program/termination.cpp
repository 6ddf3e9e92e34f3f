/*
 * Forwards to the function in files; without that qualifier it would call itself.
 */
#include "program/termination.h"

#include "files/rescue_copy.h"

namespace app {

void WriteRescueCopy(App& app) {
  files::WriteRescueCopy(app);
}

}  // namespace app
