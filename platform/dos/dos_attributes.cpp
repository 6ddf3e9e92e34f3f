/*
 * Derives DOS attributes from a host entry's type, name and permissions, and decides whether an
 * entry with given attributes answers a search mask.
 */
#include "platform/dos/dos_attributes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

std::uint8_t HostAttributes(int folder_fd, const char* host_name, const struct stat& status) {
  std::uint8_t attributes = 0;
  if (S_ISDIR(status.st_mode)) {
    attributes |= kAttrDirectory;
  } else if (S_ISREG(status.st_mode)) {
    attributes |= kAttrArchive;
  } else {
    attributes |= kAttrSystem;
  }
  if (host_name[0] == '.') attributes |= kAttrHidden;
  // The permission bits catch a file protected against everyone, which the
  // access check alone misses for root.
  if ((status.st_mode & 0222) == 0 || faccessat(folder_fd, host_name, W_OK, AT_EACCESS) != 0) {
    attributes |= kAttrReadOnly;
  }
  return attributes;
}

bool FoundBySearch(std::uint8_t attributes, std::uint8_t mask) {
  if (mask == kAttrVolumeLabel) return (attributes & kAttrVolumeLabel) != 0;
  constexpr std::uint8_t kAskedFor = kAttrHidden | kAttrSystem | kAttrDirectory | kAttrVolumeLabel;
  // The read-only and archive bits play no part here. A hidden directory searched with a mask of
  // hidden alone still has its directory bit left over, so it is not found.
  return (attributes & kAskedFor & ~mask) == 0;
}

}  // namespace platform
