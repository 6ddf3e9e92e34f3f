/*
 * Builds the list of user actions one step at a time; each call appends at the end and returns the
 * same script, so chained calls read in the order the user acts.
 */
#include "platform/scripted/script.h"

namespace platform {

Script& Script::Move(int x, int y) {
  return Hold(x, y, 0, 1);
}

// A count below 1 is stored as given; the machine raises it to 1 when it takes the step.
Script& Script::Hold(int x, int y, int buttons, int readings) {
  steps_.push_back(ScriptStep{ScriptStep::Kind::Mouse, x, y, buttons, readings, {}});
  return *this;
}

Script& Script::Click(int x, int y, int buttons) {
  Hold(x, y, buttons, 1);
  return Hold(x, y, 0, 1);
}

Script& Script::Keys(std::string_view cp437) {
  steps_.push_back(ScriptStep{ScriptStep::Kind::Keys, 0, 0, 0, 0, std::string(cp437)});
  return *this;
}

Script& Script::Close() {
  steps_.push_back(ScriptStep{ScriptStep::Kind::Close, 0, 0, 0, 0, {}});
  return *this;
}

Script& Script::Drop(std::string_view host_path) {
  steps_.push_back(ScriptStep{ScriptStep::Kind::Drop, 0, 0, 0, 0, std::string(host_path)});
  return *this;
}

Script& Script::Terminate() {
  steps_.push_back(ScriptStep{ScriptStep::Kind::Terminate, 0, 0, 0, 0, {}});
  return *this;
}

Script& Script::PrintScreen() {
  steps_.push_back(ScriptStep{ScriptStep::Kind::PrintScreen, 0, 0, 0, 0, {}});
  return *this;
}

}  // namespace platform
