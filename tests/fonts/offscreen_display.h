#pragma once

#include "platform/offscreen_display.h"

namespace fonts_test {

using platform::OffscreenDisplay;

}  // namespace fonts_test
