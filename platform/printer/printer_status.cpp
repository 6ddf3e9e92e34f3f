/*
 * Converts raw port status bits to the BIOS status byte.
 */
#include "platform/printer/printer_status.h"

namespace platform {

std::uint8_t BiosStatusFromParallelPort(int raw) {
  // D8h becomes 90h, ready.
  return static_cast<std::uint8_t>((raw & 0xF8) ^ 0x48);
}

std::uint8_t BiosStatusFromUsbPrinter(int raw) {
  // 18h becomes 90h.
  return static_cast<std::uint8_t>(0x80 | (raw & 0x30) | ((raw & 0x08) != 0 ? 0 : 0x08));
}

}  // namespace platform
