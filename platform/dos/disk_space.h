#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace platform {

// The room file data may still take. The host disk decides unless a limit
// is set; with a limit, writes beyond it fail as on a full disk, which is
// how tests and the test machine fill a disk. A file written over in place
// (one with other hard links) takes its bytes a second time then.
class DiskSpace {
 public:
  DiskSpace() = default;
  explicit DiskSpace(std::uint64_t free_bytes) : free_bytes_(free_bytes) {}

  // How many of `wanted` bytes fit; takes them.
  std::size_t Take(std::size_t wanted) {
    if (!free_bytes_) return wanted;
    const std::size_t fits =
        wanted < *free_bytes_ ? wanted : static_cast<std::size_t>(*free_bytes_);
    *free_bytes_ -= fits;
    return fits;
  }

 private:
  std::optional<std::uint64_t> free_bytes_;
};

}  // namespace platform
