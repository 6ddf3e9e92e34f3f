#pragma once

#include <cstdint>

#include "platform/printer.h"

namespace platform {

// The status a BIOS gives for a port with no printer behind it: busy, with
// the I/O error and time-out bits, never the ready 90h.
inline constexpr std::uint8_t kPrinterAbsent = kPrinterIoError | kPrinterTimeOut;  // 09h

// The parallel port's status register, as the Linux lp driver reports it
// (LPGETSTATUS), turned into the BIOS status byte: the register's busy line
// is already inverted, its acknowledge and error lines are active low.
std::uint8_t BiosStatusFromParallelPort(int raw);

// A USB printer's port status (GET_PORT_STATUS through the usblp driver's
// LPGETSTATUS): bit 5 paper empty, bit 4 selected, bit 3 not in error. USB
// has no busy line, so the printer is never busy.
std::uint8_t BiosStatusFromUsbPrinter(int raw);

}  // namespace platform
