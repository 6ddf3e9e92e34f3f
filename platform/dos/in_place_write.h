#pragma once

#include <string>

#include "platform/dos/disk_space.h"
#include "platform/dos/dos_error.h"
#include "platform/dos/temporary_file.h"

namespace platform {

// Puts the whole content of `prepared` into `target` itself, from its
// start, and cuts `target` to that length: for a file with more than one
// name, which a rename would split. The old content is first copied aside
// into a temporary in `folder`; if the writing fails (a full disk, a
// device fault), it is written back, so that `target` ends with either the
// new content or, byte for byte, the old. Both descriptors must be open
// for reading and writing. The bytes written into `target` take room from
// `space`; putting the old ones back does not, since they go into blocks
// the file already had.
DosError WriteInPlace(int target, int prepared, const std::string& folder, TemporaryKind kind,
                      DiskSpace& space);

}  // namespace platform
