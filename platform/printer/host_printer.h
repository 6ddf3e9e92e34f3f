#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/printer.h"

namespace platform {

// The host's printer: a printer device (USB printer class or parallel
// port), or a plain file or FIFO that receives the bytes, for printing to
// a file or into a raw print queue. Bytes go out unchanged.
//
// Nothing here waits without bound: the port is opened non-blocking, so a
// FIFO without a reader is a missing printer; a write gives up after the
// stall limit passes without progress, or at once when the reader has
// gone, and reports the bytes that went out. After such a failure the
// rest of the print is dropped at once; the next status query or open
// tries the printer afresh.
class HostPrinter final : public Printer {
 public:
  static constexpr std::chrono::milliseconds kDefaultStallLimit{5000};

  // What a printer path that does not exist stands for: no printer (the
  // device defaults, so that nothing is ever created in /dev), or a file
  // that the first open creates in its folder.
  enum class MissingPath { kNoPrinter, kNewFile };

  // The first of `paths` that exists is the printer; when none does, the
  // first. Output is appended to what a file holds.
  HostPrinter(std::vector<std::string> paths, MissingPath missing,
              std::chrono::milliseconds stall_limit = kDefaultStallLimit);
  ~HostPrinter() override;
  HostPrinter(const HostPrinter&) = delete;
  HostPrinter& operator=(const HostPrinter&) = delete;

  // A device's own status through LPGETSTATUS (a character device that does
  // not answer it counts as a ready file); 90h for a file, or for a file
  // that can be created; 90h for a FIFO whose reader takes bytes, 10h
  // (busy) while its reader is behind; 09h when the printer cannot be
  // reached.
  std::uint8_t Status() override;
  bool Open() override;
  std::size_t Write(std::span<const std::uint8_t> bytes) override;
  void Close() override;

 private:
  enum class Port { kFile, kPipe, kParallelPort, kUsbPrinter, kOtherDevice };
  enum class Creation { kProbe, kCreate };

  std::string ChoosePath() const;
  bool OpenPort(Creation creation);
  void ClosePort();
  bool CanCreate(const std::string& path) const;

  std::vector<std::string> paths_;
  MissingPath missing_;
  std::chrono::milliseconds stall_limit_;
  int fd_ = -1;
  Port port_ = Port::kFile;
  bool failed_ = false;
};

}  // namespace platform
