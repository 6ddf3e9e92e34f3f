#pragma once

#include <string>

#include "platform/dos/dos_error.h"
#include "platform/dos/unique_fd.h"

namespace platform {

// How a temporary file is made. Where the file system offers it, a file
// without a name (O_TMPFILE) vanishes with the process that writes it, so
// a save killed in mid-write leaves nothing behind. Otherwise it gets a
// hidden name that carries the writer's process id, and the writer holds
// an exclusive lock on it until it is done.
enum class TemporaryKind { kUnnamedWhereOffered, kNamed };

// An empty file being written in a folder, to take a name there later or
// to be dropped. Closing it without placing it removes its name, if any.
class TemporaryFile {
 public:
  TemporaryFile() = default;
  TemporaryFile(TemporaryFile&& other) noexcept;
  TemporaryFile& operator=(TemporaryFile&& other) noexcept;
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile();

  // A new file in the host `folder`, mode 0666 less the umask. Errors: the
  // folder missing is path not found, one that may not be written access
  // denied.
  static DosResult<TemporaryFile> Create(const std::string& folder, TemporaryKind kind);

  int Fd() const { return fd_.Get(); }
  bool Valid() const { return fd_.Valid(); }
  // The hidden name in its folder; empty when the file has none.
  const std::string& Name() const { return name_; }

  // Takes the place of `name` in the folder in one step, replacing what is
  // there. A file without a name is first given a fresh hidden one, for
  // the microseconds until the rename.
  DosError RenameOver(const std::string& name);
  // Removes the name: a file that is only ever read back needs none.
  void DropName();
  // Closes the file and removes its name, if any.
  void Reset();

 private:
  UniqueFd folder_fd_;  // O_PATH, so that the name stays in the same folder
  UniqueFd fd_;
  std::string name_;
};

// Removes temporaries that saves in `folder` left when they were killed:
// only regular files of ours by name (".pintaveloz-" pid "-" 8 hex digits
// ".tmp"), owned by this user, whose process no longer runs and on which
// nobody holds a lock. Anything else is left alone.
void RemoveStaleTemporaries(const std::string& folder);

}  // namespace platform
