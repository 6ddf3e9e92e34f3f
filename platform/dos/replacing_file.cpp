#include "platform/dos/replacing_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos/host_errors.h"
#include "platform/dos/host_folder.h"
#include "platform/dos/in_place_write.h"

namespace platform {

DosResult<ReplacingFile> ReplacingFile::Begin(const std::string& folder, const std::string& name,
                                              TemporaryKind kind) {
  DosResult<LinkTarget> target = FollowLinks(folder, name);
  if (!target.Ok()) return {{}, target.error};
  ReplacingFile file;
  file.target_ = std::move(target.value);
  file.kind_ = kind;
  RemoveStaleTemporaries(file.target_.folder);

  const std::string path = JoinHostPath(file.target_.folder, file.target_.name);
  struct stat old {};
  const bool replacing = lstat(path.c_str(), &old) == 0;
  if (replacing) {
    // A folder, a device or a protected file is never written over.
    if (!S_ISREG(old.st_mode)) return {{}, DosError::kAccessDenied};
    if ((old.st_mode & 0222) == 0 || faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) {
      return {{}, DosError::kAccessDenied};
    }
  } else if (errno != ENOENT) {
    return {{}, DosErrorFromErrno(errno, HostCall::kOpen)};
  }

  if (replacing && old.st_nlink > 1) {
    file.shared_target_.Reset(open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY));
    if (!file.shared_target_.Valid()) return {{}, DosErrorFromErrno(errno, HostCall::kOpen)};
    struct stat opened {};
    // Written in place is the very file that was checked, nothing put there since.
    if (fstat(file.shared_target_.Get(), &opened) != 0 || opened.st_dev != old.st_dev ||
        opened.st_ino != old.st_ino) {
      return {{}, DosError::kAccessDenied};
    }
  }

  DosResult<TemporaryFile> temporary = TemporaryFile::Create(file.target_.folder, kind);
  if (!temporary.Ok()) return {{}, temporary.error};
  file.new_content_ = std::move(temporary.value);
  if (file.shared_target_.Valid()) {
    // Only read back into the target: it never needs a name.
    file.new_content_.DropName();
  } else if (replacing) {
    // Best effort: only root may give the file back to another user;
    // otherwise it becomes ours, as a new file would.
    [[maybe_unused]] const int owner_kept = fchown(file.new_content_.Fd(), old.st_uid, old.st_gid);
    fchmod(file.new_content_.Fd(), old.st_mode & 0777);
  }
  return {std::move(file), DosError::kNone};
}

DosResult<std::size_t> ReplacingFile::Write(std::span<const std::uint8_t> bytes, DiskSpace& space) {
  if (failed_ || !new_content_.Valid()) return {0, DosError::kWriteFault};
  const int fd = new_content_.Fd();
  const std::size_t room = space.Take(bytes.size());
  std::size_t written = 0;
  while (written < room) {
    const ssize_t count = write(fd, bytes.data() + written, room - written);
    if (count < 0) {
      if (errno == EINTR) continue;
      failed_ = true;
      return {written, DosErrorFromErrno(errno, HostCall::kWrite)};
    }
    written += static_cast<std::size_t>(count);
  }
  if (written < bytes.size()) {
    failed_ = true;
    return {written, DosError::kWriteFault};
  }
  return {written, DosError::kNone};
}

DosError ReplacingFile::Commit(DiskSpace& space) {
  if (!new_content_.Valid()) return DosError::kInvalidHandle;
  DosError error = DosError::kWriteFault;
  if (failed_) {
    // The new content is incomplete; the old file stays.
  } else if (shared_target_.Valid()) {
    error = WriteInPlace(shared_target_.Get(), new_content_.Fd(), target_.folder, kind_, space);
  } else if (fsync(new_content_.Fd()) != 0) {
    error = DosErrorFromErrno(errno, HostCall::kWrite);
  } else {
    error = new_content_.RenameOver(target_.name);
  }
  Abandon();
  return error;
}

void ReplacingFile::Abandon() {
  new_content_.Reset();
  shared_target_.Reset();
}

}  // namespace platform
