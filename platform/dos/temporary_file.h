#pragma once

#include <cstdint>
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

// How a named temporary takes a name without replacing anything there.
// Each way falls back on the next when the file system does not offer it:
// a rename that refuses an existing name, a second hard link, and last the
// name reserved as an empty file of our own that the rename then replaces
// (for that moment the name shows an empty file).
enum class Placing : std::uint8_t { kRenameNoReplace, kHardLink, kReserveName };

enum class Placed : std::uint8_t {
  kPlaced,  // the file has the name; its temporary name, if any, is gone
  kTaken,   // something has the name already and is untouched; the file stays as it was
  kFailed,  // the name could not be given; the file stays as it was
};

// An empty file being written in a folder, to take a name there later or
// to be dropped. Closing it without placing it removes its name, if any.
// Every name it is given or takes is in that folder, reached through the
// folder's descriptor, so a folder renamed or replaced meanwhile changes
// nothing of where it goes.
class TemporaryFile {
 public:
  TemporaryFile() = default;
  TemporaryFile(TemporaryFile&& other) noexcept;
  TemporaryFile& operator=(TemporaryFile&& other) noexcept;
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile();

  // A new file in the folder open as `directory_fd` (O_PATH will do; the
  // descriptor stays the caller's), mode 0666 less the umask. A hidden
  // name is made with O_EXCL and O_NOFOLLOW, so nothing planted there is
  // opened. Errors: a folder that may not be written is access denied.
  static DosResult<TemporaryFile> Create(int directory_fd, TemporaryKind kind);
  // The same in the host `folder`; the folder missing is path not found.
  static DosResult<TemporaryFile> Create(const std::string& folder, TemporaryKind kind);

  int Fd() const { return fd_.Get(); }
  bool Valid() const { return fd_.Valid(); }
  // The hidden name in its folder; empty when the file has none.
  const std::string& Name() const { return name_; }

  // Takes the place of `name` in the folder in one step, replacing what is
  // there. A file without a name is first given a fresh hidden one, for
  // the microseconds until the rename.
  DosError RenameOver(const std::string& name);
  // Takes `name` in the folder only if nothing has it: whatever is there (a
  // file, a folder, a symbolic link, also a dangling one) is neither
  // replaced nor followed. A file without a name is linked straight to it,
  // which refuses any entry there in the same step; a named one goes the
  // ways from `first` on. A placed file is then only to be closed.
  Placed PlaceWithoutReplacing(const std::string& name, Placing first = Placing::kRenameNoReplace);
  // Removes the name: a file that is only ever read back needs none.
  void DropName();
  // Closes the file and removes its name, if any.
  void Reset();

 private:
  static DosResult<TemporaryFile> CreateIn(UniqueFd folder_fd, TemporaryKind kind);
  // Links the open file under `name` in the folder; the errno of a failure.
  int LinkAs(const std::string& name) const;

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
