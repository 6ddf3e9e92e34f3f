#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/dos/unique_fd.h"
#include "platform/print_screen.h"

namespace platform {

// A resident handler's hold on INT 5: its listening socket in the vector's
// folder, and the vector pointed at it. Installing replaces the vector
// atomically, so a handler installed earlier is called no more. The socket
// and, while it still names this handler, the vector go when the object
// does.
class PrintScreenVector {
 public:
  // Why an installation failed.
  enum class Fault : std::uint8_t { kNone, kNoFolder, kSocket, kVector };
  static std::optional<PrintScreenVector> Install(Fault& fault);

  PrintScreenVector(PrintScreenVector&& other) noexcept;
  PrintScreenVector& operator=(PrintScreenVector&&) = delete;
  PrintScreenVector(const PrintScreenVector&) = delete;
  ~PrintScreenVector();

  int ListenFd() const { return listener_.Get(); }
  const std::string& Folder() const { return folder_; }
  // Whether the vector still names this handler's socket and the socket is
  // still there: otherwise nobody will call it again.
  bool StillInstalled() const;
  // Leaves the socket and the vector in place when the object goes: for
  // the foreground process, whose daemon keeps them.
  void Keep() { kept_ = true; }

 private:
  PrintScreenVector(std::string folder, std::string socket_name, UniqueFd listener, ino_t inode);
  std::string folder_;
  std::string socket_name_;
  UniqueFd listener_;
  ino_t inode_ = 0;
  bool kept_ = false;
};

// Takes the vector away, so that no machine calls its handler again and a
// resident handler, which watches its folder, ends. False when no vector
// was installed.
bool RemovePrintScreenVector();

// Why a request was refused. The connection is closed without an answer.
enum class RequestFault : std::uint8_t {
  kNone,
  kPeer,          // another user
  kNoRequest,     // nothing came in time, or the other end closed
  kWrongBytes,    // not the request's bytes, or a packet of another size
  kDescriptors,   // not exactly two descriptors
  kSnapshot,      // the snapshot is not sealed or not of its size
  kNotDirectory,  // the second descriptor is no directory
  kGaveUp,        // the machine hung up: it waits for no answer and sounds its own tone
};

// Takes one request from an accepted connection and checks everything in
// it, last that the machine still waits for it; on kNone the snapshot is
// filled and `directory` holds the directory.
RequestFault ReceivePrintScreenRequest(int connection, VgaSnapshot& snapshot, UniqueFd& directory,
                                       int wait_ms = kPrintScreenWaitMs);

// Sends the tone; false when the machine is gone.
bool AnswerPrintScreen(int connection, PrintScreenTone tone);

}  // namespace platform
