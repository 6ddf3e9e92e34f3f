#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/dos/disk_space.h"
#include "platform/dos/dos_error.h"
#include "platform/dos/link_target.h"
#include "platform/dos/temporary_file.h"
#include "platform/dos/unique_fd.h"

namespace platform {

// A file written aside that takes the place of the named file only when
// all of it was written: the old file, if any, stays byte for byte as it
// was until then, and a failed, abandoned or killed write leaves neither a
// half file nor a temporary one behind.
//
// The name is followed through symbolic links to the file they lead to,
// and that file is replaced: the links stay links. The new content is
// written to a temporary in the target's own folder, on the same file
// system, and renamed over the target. A target with other hard links is
// written over in place instead, once the new content is complete, so
// that every name shows it; its old content is kept aside until the write
// succeeded and put back if it did not.
class ReplacingFile {
 public:
  ReplacingFile() = default;

  // Starts writing `name` in the host `folder`. An existing file there
  // must be a regular file that may be written (else access denied); a
  // replacement gets its permission bits and, where allowed, its owner. A
  // dangling link makes the file it names. Temporaries that killed saves
  // left in the target's folder are removed first.
  static DosResult<ReplacingFile> Begin(const std::string& folder, const std::string& name,
                                        TemporaryKind kind = TemporaryKind::kUnnamedWhereOffered);

  // Writes all bytes or reports the count that went out with a write fault.
  // After a fault the file can only be abandoned: later writes take nothing
  // and the commit fails.
  DosResult<std::size_t> Write(std::span<const std::uint8_t> bytes, DiskSpace& space);

  // Puts the new content in place: flushed to the disk and renamed over
  // the old file, or written over a hard-linked one (taking room from
  // `space` again, as those bytes are written a second time).
  DosError Commit(DiskSpace& space);
  void Abandon();

 private:
  LinkTarget target_;
  TemporaryKind kind_ = TemporaryKind::kUnnamedWhereOffered;
  TemporaryFile new_content_;
  // Open for reading and writing when the target has other names.
  UniqueFd shared_target_;
  bool failed_ = false;
};

}  // namespace platform
