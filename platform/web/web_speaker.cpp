/*
 * Hands a tone to the page's script; one whose frequency or duration is zero or less is dropped
 * before the call.
 */
#include "platform/web/web_speaker.h"

#include <emscripten.h>

namespace platform {
namespace {

EM_JS(void, WebTone, (int frequency_hz, int duration_ms),
      { Module.pintavelozTone(frequency_hz, duration_ms); });

}  // namespace

void WebSpeaker::Tone(int frequency_hz, int duration_ms) {
  if (frequency_hz <= 0 || duration_ms <= 0) return;
  WebTone(frequency_hz, duration_ms);
}

}  // namespace platform
