/*
 * Runs tables of raw status bytes through the two conversions to BIOS status, then checks that the
 * absent status cannot pass for ready.
 */
#include "platform/printer/printer_status.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

struct StatusCase {
  int raw;
  std::uint8_t bios;
  const char* meaning;
};

TEST(PrinterStatusTest, ParallelPortRegisterToBiosStatus) {
  // Each expected value is the raw byte with its low three bits cleared and 0x48 flipped: 0xDF
  // becomes 0xD8, then 0x90.
  const StatusCase kCases[] = {
      {0xD8, 0x90, "ready"},
      {0xDF, 0x90, "ready, reserved low bits ignored"},
      {0x58, 0x10, "busy"},
      {0xF8, 0xB0, "out of paper"},
      {0xD0, 0x98, "error line active"},
      {0xC8, 0x80, "not selected (off line)"},
      {0x98, 0xD0, "acknowledge"},
      {0x00, 0x48, "all lines low"},
  };
  for (const StatusCase& c : kCases) {
    EXPECT_EQ(BiosStatusFromParallelPort(c.raw), c.bios) << c.meaning;
  }
}

TEST(PrinterStatusTest, UsbPortStatusToBiosStatus) {
  // Only the bits in 0x38 count: 0x08 is flipped and 0x80 added, so 0x10 gives 0x98.
  const StatusCase kCases[] = {
      {0x18, 0x90, "ready"},        {0x38, 0xB0, "paper empty"}, {0x10, 0x98, "error"},
      {0x08, 0x80, "not selected"}, {0x00, 0x88, "nothing set"}, {0xFF, 0xB0, "every bit set"},
  };
  for (const StatusCase& c : kCases) {
    EXPECT_EQ(BiosStatusFromUsbPrinter(c.raw), c.bios) << c.meaning;
  }
}

TEST(PrinterStatusTest, AbsentPrinterIsNeverReady) {
  EXPECT_NE(kPrinterAbsent, kPrinterReady);
  EXPECT_NE(kPrinterAbsent & kPrinterTimeOut, 0);
  EXPECT_NE(kPrinterAbsent & kPrinterIoError, 0);
}

}  // namespace
}  // namespace platform
