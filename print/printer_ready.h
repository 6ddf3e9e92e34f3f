#pragma once

#include "platform/printer.h"

namespace print {

// The printer answers the BIOS status read with exactly 90h: not busy and
// selected, and no error, paper-out, acknowledge or time-out bit.
bool PrinterReady(platform::Printer& printer);

}  // namespace print
