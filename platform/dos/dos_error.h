#pragma once

#include <cstdint>

namespace platform {

// DOS error codes, numbered as INT 21h returns them in AX. They double as
// the program's exit code when a file the run-time needs cannot be opened.
enum class DosError : std::uint8_t {
  kNone = 0,
  kFileNotFound = 2,
  kPathNotFound = 3,
  kTooManyOpenFiles = 4,
  kAccessDenied = 5,
  kInvalidHandle = 6,
  kInvalidDrive = 15,
  kNoMoreFiles = 18,
  kDriveNotReady = 21,
  kWriteFault = 29,
  kReadFault = 30,
};

// A value, or the DOS error that stopped the call. Reads and writes carry
// the count of bytes moved in `value` even when they report an error.
template <typename T>
struct DosResult {
  T value{};
  DosError error = DosError::kNone;
  bool Ok() const { return error == DosError::kNone; }
};

}  // namespace platform
