#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/dos/disk_space.h"
#include "platform/dos/dos_error.h"
#include "platform/dos/unique_fd.h"

namespace platform {

// A file written under a temporary name in its folder that takes the place
// of the named file only when all of it was written: the old file, if any,
// stays byte for byte as it was until then, and a failed or abandoned
// write leaves neither a half file nor the temporary one behind.
class ReplacingFile {
 public:
  ReplacingFile() = default;
  ReplacingFile(ReplacingFile&& other) noexcept;
  ReplacingFile& operator=(ReplacingFile&& other) noexcept;
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;
  // Abandons a file that was not committed.
  ~ReplacingFile();

  // Starts writing `name` in the host `folder`. An existing file of that
  // name must be a regular file that may be written (else access denied);
  // the new file gets its permission bits and, where allowed, its owner.
  static DosResult<ReplacingFile> Begin(const std::string& folder, const std::string& name);

  // Writes all bytes or reports the count that went out with a write fault.
  // After a fault the file can only be abandoned: later writes take nothing
  // and the commit fails.
  DosResult<std::size_t> Write(std::span<const std::uint8_t> bytes, DiskSpace& space);

  // Flushes the data to the disk and renames the file over the old one.
  DosError Commit();
  void Abandon();

 private:
  UniqueFd fd_;
  std::string folder_;
  std::string temporary_path_;
  std::string target_path_;
  bool failed_ = false;
};

}  // namespace platform
