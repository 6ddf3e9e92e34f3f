#pragma once

#include <string>

#include "platform/dos/dos_error.h"

namespace platform {

// The entry a name leads to: the folder it lies in and its name there.
struct LinkTarget {
  std::string folder;
  std::string name;
};

// Follows `name` in the host `folder` through symbolic links, a chain of
// them too, relative ones read from the folder of the link that holds
// them, to the entry that is not a link. That entry need not exist: a
// dangling link leads to the file it names, which a save then creates.
// A link that leads to a folder is access denied; a loop is path not found.
DosResult<LinkTarget> FollowLinks(const std::string& folder, const std::string& name);

}  // namespace platform
