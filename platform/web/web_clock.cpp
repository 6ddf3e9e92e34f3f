/*
 * Browser time in whole milliseconds; a reading through the timer is also noted by the input side,
 * which then keeps its idle waits short.
 */
#include "platform/web/web_clock.h"

#include <emscripten.h>

#include "platform/web/web_input.h"

namespace platform {

std::uint64_t WebMilliseconds() {
  return static_cast<std::uint64_t>(emscripten_get_now());
}

std::uint64_t WebTimer::Milliseconds() {
  const std::uint64_t now_ms = WebMilliseconds();
  input_.NoteTimeWanted(now_ms);
  return now_ms;
}

void WebTimer::RunAgainAt(std::uint64_t ms) {
  input_.WakeBy(ms);
}

}  // namespace platform
