/*
 * Joins the codec's byte streams to a DOS handle, reducing each DOS result to plain success or
 * failure.
 */
#include "pcx/dos_stream.h"

namespace pcx {

bool DosFileSink::Write(std::span<const std::uint8_t> bytes) {
  const auto result = dos_.Write(handle_, bytes);
  if (result.Ok() && result.value == bytes.size()) return true;
  // A short write brings no DOS error of its own, so kWriteFault is recorded for it.
  if (error_ == platform::DosError::kNone)
    error_ = result.Ok() ? platform::DosError::kWriteFault : result.error;
  return false;
}

std::optional<std::size_t> DosFileSource::Read(std::span<std::uint8_t> bytes) {
  const auto result = dos_.Read(handle_, bytes);
  if (result.Ok()) return result.value;
  if (error_ == platform::DosError::kNone) error_ = result.error;
  return std::nullopt;
}

}  // namespace pcx
