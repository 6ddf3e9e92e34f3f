#include "platform/dos/in_place_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <vector>

#include "platform/dos/host_errors.h"

namespace platform {
namespace {

constexpr std::size_t kChunkBytes = 64 * 1024;

// Copies the first `size` bytes of one file over the same places of
// another; 0 or the host error. With a space, each chunk takes its room
// first, and what does not fit fails as on a full disk.
int CopyBytes(int from, int to, off_t size, DiskSpace* space) {
  std::vector<std::uint8_t> buffer(kChunkBytes);
  off_t at = 0;
  while (at < size) {
    const auto wanted = static_cast<std::size_t>(std::min<off_t>(size - at, kChunkBytes));
    const ssize_t read = pread(from, buffer.data(), wanted, at);
    if (read < 0 && errno == EINTR) continue;
    if (read < 0) return errno;
    if (read == 0) return EIO;  // the source is shorter than it was
    auto count = static_cast<std::size_t>(read);
    const std::size_t room = space != nullptr ? space->Take(count) : count;
    std::size_t written = 0;
    while (written < room) {
      const ssize_t done =
          pwrite(to, buffer.data() + written, room - written, at + static_cast<off_t>(written));
      if (done < 0 && errno == EINTR) continue;
      if (done < 0) return errno;
      written += static_cast<std::size_t>(done);
    }
    if (room < count) return ENOSPC;
    at += static_cast<off_t>(count);
  }
  return 0;
}

off_t SizeOf(int fd) {
  struct stat status {};
  return fstat(fd, &status) == 0 ? status.st_size : -1;
}

// Writes the kept content back over a target that a failed write left
// half new.
void PutBack(int target, int kept, off_t size) {
  CopyBytes(kept, target, size, nullptr);
  // When this fails too, nothing more can be done for the target.
  [[maybe_unused]] const int cut = ftruncate(target, size);
  fsync(target);
}

}  // namespace

DosError WriteInPlace(int target, int prepared, const std::string& folder, TemporaryKind kind,
                      DiskSpace& space) {
  const off_t old_size = SizeOf(target);
  const off_t new_size = SizeOf(prepared);
  if (old_size < 0 || new_size < 0) return DosErrorFromErrno(errno, HostCall::kWrite);

  // Until the new content is in place, nothing of the target has changed,
  // so any failure here leaves it as it was.
  DosResult<TemporaryFile> kept = TemporaryFile::Create(folder, kind);
  if (!kept.Ok()) return kept.error;
  kept.value.DropName();
  if (const int error = CopyBytes(target, kept.value.Fd(), old_size, nullptr); error != 0) {
    return DosErrorFromErrno(error, HostCall::kWrite);
  }
  // Room for the longer file is asked for first, where the disk can say
  // so, to spare the target a write that would have to be undone.
  if (new_size > old_size &&
      fallocate(target, FALLOC_FL_KEEP_SIZE, old_size, new_size - old_size) != 0 &&
      (errno == ENOSPC || errno == EDQUOT)) {
    const int error = errno;
    // Gives back what was allocated past the end; the content is as it
    // was whether or not that works.
    [[maybe_unused]] const int released = ftruncate(target, old_size);
    return DosErrorFromErrno(error, HostCall::kWrite);
  }

  int error = CopyBytes(prepared, target, new_size, &space);
  if (error == 0 && new_size < old_size && ftruncate(target, new_size) != 0) error = errno;
  if (error == 0 && fsync(target) != 0) error = errno;
  if (error != 0) {
    PutBack(target, kept.value.Fd(), old_size);
    return DosErrorFromErrno(error, HostCall::kWrite);
  }
  return DosError::kNone;
}

}  // namespace platform
