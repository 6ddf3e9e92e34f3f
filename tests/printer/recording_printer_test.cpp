/*
 * Checks that the recording printer hands back the status last set, and that its failure limit
 * counts bytes over all writes together, each write returning how many it took.
 */
#include "platform/printer/recording_printer.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

std::vector<std::uint8_t> Bytes(std::initializer_list<std::uint8_t> bytes) {
  return bytes;
}

TEST(RecordingPrinterTest, StopsTakingBytesAtTheFailurePoint) {
  RecordingPrinter printer;
  EXPECT_EQ(printer.Status(), kPrinterReady);
  printer.SetStatus(0x30);
  EXPECT_EQ(printer.Status(), 0x30);
  printer.FailAfter(5);
  EXPECT_EQ(printer.Write(Bytes({10, 13, 27})), 3u);
  // Three bytes are already in, so 51 and 24 reach the limit of five.
  EXPECT_EQ(printer.Write(Bytes({51, 24, 27, 90})), 2u);
  EXPECT_EQ(printer.Write(Bytes({1})), 0u);
  EXPECT_EQ(printer.Bytes(), Bytes({10, 13, 27, 51, 24}));
}

}  // namespace
}  // namespace platform
