#include "platform/dos/temporary_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/dos/host_errors.h"

namespace platform {
namespace {

constexpr int kTemporaryNameTries = 16;
constexpr std::string_view kPrefix = ".pintaveloz-";
constexpr std::string_view kSuffix = ".tmp";
constexpr std::size_t kRandomDigits = 8;

// A hidden name with an extension no picture pattern matches, carrying the
// writer's process id so that a later save can tell whether it still runs.
std::string TemporaryName() {
  std::uint32_t random = 0;
  if (getrandom(&random, sizeof random, GRND_NONBLOCK) != sizeof random) {
    random = static_cast<std::uint32_t>(getpid()) * 2654435761u ^
             static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(&random));
  }
  char name[64];
  std::snprintf(name, sizeof name, "%.*s%ld-%08x%.*s", static_cast<int>(kPrefix.size()),
                kPrefix.data(), static_cast<long>(getpid()), random,
                static_cast<int>(kSuffix.size()), kSuffix.data());
  return name;
}

// The process id in one of our temporary names; nothing for other names.
std::optional<pid_t> WriterOf(std::string_view name) {
  if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) return std::nullopt;
  name.remove_prefix(kPrefix.size());
  name.remove_suffix(kSuffix.size());
  const auto dash = name.find('-');
  if (dash == std::string_view::npos || dash == 0) return std::nullopt;
  const std::string_view random = name.substr(dash + 1);
  if (random.size() != kRandomDigits ||
      random.find_first_not_of("0123456789abcdef") != std::string_view::npos) {
    return std::nullopt;
  }
  long pid = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + dash, pid);
  if (error != std::errc() || end != name.data() + dash || pid <= 0) return std::nullopt;
  return static_cast<pid_t>(pid);
}

bool StillRuns(pid_t pid) {
  return pid == getpid() || kill(pid, 0) == 0 || errno != ESRCH;
}

// The unnamed file is given its name through /proc, which needs no
// privilege; without /proc it could never be placed, so it is not used.
std::string ProcPathOf(int fd) {
  return "/proc/self/fd/" + std::to_string(fd);
}

bool NotOffered(int error_number) {
  // EISDIR: a kernel older than O_TMPFILE reads it as O_DIRECTORY.
  return error_number == EOPNOTSUPP || error_number == EISDIR || error_number == EINVAL;
}

// The errors of a file system that lacks a way of placing, rather than of
// this name.
bool WayNotOffered(int error_number) {
  return error_number == EINVAL || error_number == ENOSYS || error_number == EOPNOTSUPP ||
         error_number == EPERM;
}

DosError FolderError(int error_number) {
  const DosError error = DosErrorFromErrno(error_number, HostCall::kOpen);
  // A folder that is not there is a path error even though the new name is
  // what failed to open.
  return error == DosError::kFileNotFound ? DosError::kPathNotFound : error;
}

}  // namespace

TemporaryFile::TemporaryFile(TemporaryFile&& other) noexcept
    : folder_fd_(std::move(other.folder_fd_)),
      fd_(std::move(other.fd_)),
      name_(std::move(other.name_)) {
  other.name_.clear();
}

TemporaryFile& TemporaryFile::operator=(TemporaryFile&& other) noexcept {
  if (this != &other) {
    Reset();
    folder_fd_ = std::move(other.folder_fd_);
    fd_ = std::move(other.fd_);
    name_ = std::move(other.name_);
    other.name_.clear();
  }
  return *this;
}

TemporaryFile::~TemporaryFile() {
  Reset();
}

DosResult<TemporaryFile> TemporaryFile::Create(int directory_fd, TemporaryKind kind) {
  UniqueFd folder_fd(fcntl(directory_fd, F_DUPFD_CLOEXEC, 0));
  if (!folder_fd.Valid()) return {{}, FolderError(errno)};
  return CreateIn(std::move(folder_fd), kind);
}

DosResult<TemporaryFile> TemporaryFile::Create(const std::string& folder, TemporaryKind kind) {
  UniqueFd folder_fd(open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!folder_fd.Valid()) return {{}, FolderError(errno)};
  return CreateIn(std::move(folder_fd), kind);
}

DosResult<TemporaryFile> TemporaryFile::CreateIn(UniqueFd folder_fd, TemporaryKind kind) {
  TemporaryFile file;
  file.folder_fd_ = std::move(folder_fd);
  if (kind == TemporaryKind::kUnnamedWhereOffered) {
    file.fd_.Reset(openat(file.folder_fd_.Get(), ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0666));
    if (!file.fd_.Valid() && !NotOffered(errno)) return {{}, FolderError(errno)};
    if (file.fd_.Valid() && access(ProcPathOf(file.fd_.Get()).c_str(), F_OK) != 0) {
      file.fd_.Reset();
    }
  }
  for (int attempt = 0; !file.fd_.Valid() && attempt < kTemporaryNameTries; ++attempt) {
    std::string name = TemporaryName();
    file.fd_.Reset(openat(file.folder_fd_.Get(), name.c_str(),
                          O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666));
    if (file.fd_.Valid()) {
      file.name_ = std::move(name);
    } else if (errno != EEXIST) {
      return {{}, FolderError(errno)};
    }
  }
  if (!file.fd_.Valid()) return {{}, DosError::kAccessDenied};
  // Held until the file is closed: a save into the same folder never takes
  // it for a left-over, also in the moment before the lock or the name.
  flock(file.fd_.Get(), LOCK_EX | LOCK_NB);
  return {std::move(file), DosError::kNone};
}

int TemporaryFile::LinkAs(const std::string& name) const {
  if (linkat(AT_FDCWD, ProcPathOf(fd_.Get()).c_str(), folder_fd_.Get(), name.c_str(),
             AT_SYMLINK_FOLLOW) == 0) {
    return 0;
  }
  if (errno != ENOENT) return errno;
  return linkat(fd_.Get(), "", folder_fd_.Get(), name.c_str(), AT_EMPTY_PATH) == 0 ? 0 : errno;
}

DosError TemporaryFile::RenameOver(const std::string& name) {
  if (!fd_.Valid()) return DosError::kInvalidHandle;
  for (int attempt = 0; name_.empty() && attempt < kTemporaryNameTries; ++attempt) {
    std::string fresh = TemporaryName();
    const int error = LinkAs(fresh);
    if (error == 0) {
      name_ = std::move(fresh);
    } else if (error != EEXIST) {
      return DosErrorFromErrno(error, HostCall::kWrite);
    }
  }
  if (name_.empty()) return DosError::kAccessDenied;
  if (renameat(folder_fd_.Get(), name_.c_str(), folder_fd_.Get(), name.c_str()) != 0) {
    return DosErrorFromErrno(errno, HostCall::kOpen);
  }
  name_.clear();
  // The new entry must reach the disk too.
  UniqueFd folder(openat(folder_fd_.Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.Valid()) fsync(folder.Get());
  return DosError::kNone;
}

Placed TemporaryFile::PlaceWithoutReplacing(const std::string& name, Placing first) {
  if (!fd_.Valid()) return Placed::kFailed;
  const int folder = folder_fd_.Get();
  if (name_.empty()) {
    // A link never replaces its target name, nor follows a symbolic link
    // of that name; the file has no other name to remove.
    const int error = LinkAs(name);
    if (error == 0) return Placed::kPlaced;
    return error == EEXIST ? Placed::kTaken : Placed::kFailed;
  }
  if (first == Placing::kRenameNoReplace) {
    if (renameat2(folder, name_.c_str(), folder, name.c_str(), RENAME_NOREPLACE) == 0) {
      name_.clear();
      return Placed::kPlaced;
    }
    if (errno == EEXIST) return Placed::kTaken;
    if (!WayNotOffered(errno)) return Placed::kFailed;
    first = Placing::kHardLink;
  }
  if (first == Placing::kHardLink) {
    if (linkat(folder, name_.c_str(), folder, name.c_str(), 0) == 0) {
      DropName();
      return Placed::kPlaced;
    }
    if (errno == EEXIST) return Placed::kTaken;
    if (!WayNotOffered(errno)) return Placed::kFailed;
  }
  // The empty file reserves the name for this file alone (O_EXCL refuses
  // any entry, O_NOFOLLOW a symbolic link); the rename replaces only it.
  UniqueFd reserved(
      openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
  if (!reserved.Valid()) return errno == EEXIST ? Placed::kTaken : Placed::kFailed;
  reserved.Reset();
  if (renameat(folder, name_.c_str(), folder, name.c_str()) == 0) {
    name_.clear();
    return Placed::kPlaced;
  }
  unlinkat(folder, name.c_str(), 0);
  return Placed::kFailed;
}

void TemporaryFile::DropName() {
  if (name_.empty()) return;
  unlinkat(folder_fd_.Get(), name_.c_str(), 0);
  name_.clear();
}

void TemporaryFile::Reset() {
  // The name goes while the lock is still held.
  DropName();
  fd_.Reset();
  folder_fd_.Reset();
}

void RemoveStaleTemporaries(const std::string& folder) {
  const int folder_fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_fd < 0) return;
  DIR* listing = fdopendir(folder_fd);
  if (listing == nullptr) {
    close(folder_fd);
    return;
  }
  std::vector<std::string> stale;
  while (const dirent* entry = readdir(listing)) {
    const std::optional<pid_t> writer = WriterOf(entry->d_name);
    if (writer && !StillRuns(*writer)) stale.emplace_back(entry->d_name);
  }
  for (const std::string& name : stale) {
    UniqueFd fd(
        openat(folder_fd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat status {};
    if (!fd.Valid() || fstat(fd.Get(), &status) != 0) continue;
    if (!S_ISREG(status.st_mode) || status.st_uid != geteuid()) continue;
    if (flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) continue;
    unlinkat(folder_fd, name.c_str(), 0);
  }
  closedir(listing);
}

}  // namespace platform
