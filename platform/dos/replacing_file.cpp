#include "platform/dos/replacing_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/dos/host_errors.h"
#include "platform/dos/host_folder.h"

namespace platform {
namespace {

constexpr int kTemporaryNameTries = 16;

// A hidden name with an extension no picture pattern matches.
std::string TemporaryName() {
  std::uint32_t random = 0;
  if (getrandom(&random, sizeof random, GRND_NONBLOCK) != sizeof random) {
    random = static_cast<std::uint32_t>(getpid()) * 2654435761u ^
             static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(&random));
  }
  char name[32];
  std::snprintf(name, sizeof name, ".pintaveloz-%08x.tmp", random);
  return name;
}

// The new file's folder entry must reach the disk too.
void SyncFolder(const std::string& folder) {
  UniqueFd fd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.Valid()) fsync(fd.Get());
}

}  // namespace

ReplacingFile::ReplacingFile(ReplacingFile&& other) noexcept
    : fd_(std::move(other.fd_)),
      folder_(std::move(other.folder_)),
      temporary_path_(std::move(other.temporary_path_)),
      target_path_(std::move(other.target_path_)),
      failed_(other.failed_) {
  other.temporary_path_.clear();
}

ReplacingFile& ReplacingFile::operator=(ReplacingFile&& other) noexcept {
  if (this != &other) {
    Abandon();
    fd_ = std::move(other.fd_);
    folder_ = std::move(other.folder_);
    temporary_path_ = std::move(other.temporary_path_);
    target_path_ = std::move(other.target_path_);
    failed_ = other.failed_;
    other.temporary_path_.clear();
  }
  return *this;
}

ReplacingFile::~ReplacingFile() {
  Abandon();
}

DosResult<ReplacingFile> ReplacingFile::Begin(const std::string& folder, const std::string& name) {
  ReplacingFile file;
  file.folder_ = folder;
  file.target_path_ = JoinHostPath(folder, name);

  struct stat old {};
  const bool replacing = stat(file.target_path_.c_str(), &old) == 0;
  if (replacing) {
    // A folder, a device or a protected file is never written over.
    if (!S_ISREG(old.st_mode)) return {{}, DosError::kAccessDenied};
    if ((old.st_mode & 0222) == 0 ||
        faccessat(AT_FDCWD, file.target_path_.c_str(), W_OK, AT_EACCESS) != 0) {
      return {{}, DosError::kAccessDenied};
    }
  } else if (errno != ENOENT) {
    return {{}, DosErrorFromErrno(errno, HostCall::kOpen)};
  }

  for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
    std::string path = JoinHostPath(folder, TemporaryName());
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd >= 0) {
      file.fd_.Reset(fd);
      file.temporary_path_ = std::move(path);
      break;
    }
    if (errno != EEXIST) {
      const DosError error = DosErrorFromErrno(errno, HostCall::kOpen);
      // A folder that is not there is a path error even though the new name
      // is what failed to open.
      return {{}, error == DosError::kFileNotFound ? DosError::kPathNotFound : error};
    }
  }
  if (!file.fd_.Valid()) return {{}, DosError::kAccessDenied};

  if (replacing) {
    // Best effort: only root may give the file back to another user;
    // otherwise it becomes ours, as a new file would.
    [[maybe_unused]] const int owner_kept = fchown(file.fd_.Get(), old.st_uid, old.st_gid);
    fchmod(file.fd_.Get(), old.st_mode & 0777);
  }
  return {std::move(file), DosError::kNone};
}

DosResult<std::size_t> ReplacingFile::Write(std::span<const std::uint8_t> bytes, DiskSpace& space) {
  if (failed_ || !fd_.Valid()) return {0, DosError::kWriteFault};
  const std::size_t room = space.Take(bytes.size());
  std::size_t written = 0;
  while (written < room) {
    const ssize_t count = write(fd_.Get(), bytes.data() + written, room - written);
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

DosError ReplacingFile::Commit() {
  if (!fd_.Valid()) return DosError::kInvalidHandle;
  if (failed_) {
    Abandon();
    return DosError::kWriteFault;
  }
  if (fsync(fd_.Get()) != 0) {
    const DosError error = DosErrorFromErrno(errno, HostCall::kWrite);
    Abandon();
    return error;
  }
  if (close(fd_.Release()) != 0) {
    const DosError error = DosErrorFromErrno(errno, HostCall::kWrite);
    Abandon();
    return error;
  }
  if (rename(temporary_path_.c_str(), target_path_.c_str()) != 0) {
    const DosError error = DosErrorFromErrno(errno, HostCall::kOpen);
    Abandon();
    return error;
  }
  temporary_path_.clear();
  SyncFolder(folder_);
  return DosError::kNone;
}

void ReplacingFile::Abandon() {
  fd_.Reset();
  if (!temporary_path_.empty()) {
    unlink(temporary_path_.c_str());
    temporary_path_.clear();
  }
}

}  // namespace platform
