#include "grabber/place_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>

namespace grabber {
namespace {

// The errors of a file system that lacks a way, rather than of this name.
bool NotOffered(int error) {
  return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP || error == EPERM;
}

}  // namespace

Placed PlaceWithoutReplacing(int directory_fd, const std::string& temporary,
                             const std::string& name, Placing first) {
  if (first == Placing::kRenameNoReplace) {
    if (renameat2(directory_fd, temporary.c_str(), directory_fd, name.c_str(), RENAME_NOREPLACE) ==
        0)
      return Placed::kPlaced;
    if (errno == EEXIST) return Placed::kTaken;
    if (!NotOffered(errno)) return Placed::kFailed;
    first = Placing::kHardLink;
  }
  if (first == Placing::kHardLink) {
    // A link never replaces its target name, nor follows a symbolic link
    // of that name.
    if (linkat(directory_fd, temporary.c_str(), directory_fd, name.c_str(), 0) == 0) {
      unlinkat(directory_fd, temporary.c_str(), 0);
      return Placed::kPlaced;
    }
    if (errno == EEXIST) return Placed::kTaken;
    if (!NotOffered(errno)) return Placed::kFailed;
  }
  // The empty file reserves the name for this grab alone (O_EXCL refuses
  // any entry, O_NOFOLLOW a symbolic link); the rename replaces only it.
  const int reserved = openat(directory_fd, name.c_str(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (reserved < 0) return errno == EEXIST ? Placed::kTaken : Placed::kFailed;
  close(reserved);
  if (renameat(directory_fd, temporary.c_str(), directory_fd, name.c_str()) == 0)
    return Placed::kPlaced;
  unlinkat(directory_fd, name.c_str(), 0);
  return Placed::kFailed;
}

}  // namespace grabber
