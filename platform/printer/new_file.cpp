#include "platform/printer/new_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace platform {
namespace {

// Enough numbers for a long day of printing; past them the print fails.
constexpr int kLastNumber = 100000;

std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
  return true;
}

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int Get() const { return fd_; }
  // Closes now; false when the close reports a failed write.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return close(fd) == 0;
  }

 private:
  int fd_;
};

// Unnamed first, then linked to the first free name: a name taken meanwhile
// refuses the link, and nothing ever shows half a file.
std::optional<std::string> WriteUnnamed(const std::string& path,
                                        std::span<const std::uint8_t> bytes, bool& offered) {
  Fd file(open(FolderOf(path).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
  offered = file.Get() >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL);
  if (file.Get() < 0 || !WriteAll(file.Get(), bytes) || fsync(file.Get()) != 0) {
    return std::nullopt;
  }
  const std::string self = "/proc/self/fd/" + std::to_string(file.Get());
  for (int number = 1; number <= kLastNumber; ++number) {
    const std::string name = NumberedName(path, number);
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      return name;
    }
    if (errno != EEXIST) {
      // No /proc to link through: the named way still works.
      offered = false;
      return std::nullopt;
    }
  }
  return std::nullopt;
}

// Where files cannot be made unnamed: the name is taken empty and filled.
std::optional<std::string> WriteNamed(const std::string& path,
                                      std::span<const std::uint8_t> bytes) {
  for (int number = 1; number <= kLastNumber; ++number) {
    const std::string name = NumberedName(path, number);
    Fd file(open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (file.Get() < 0) {
      if (errno == EEXIST) continue;
      return std::nullopt;
    }
    if (WriteAll(file.Get(), bytes) && file.Close()) return name;
    unlink(name.c_str());
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

std::string NumberedName(const std::string& path, int number) {
  if (number <= 1) return path;
  // The extension of the file's own name, not of a folder, and not the
  // leading dot of a hidden name.
  const auto slash = path.rfind('/');
  const std::size_t name_start = slash == std::string::npos ? 0 : slash + 1;
  const auto dot = path.rfind('.');
  const bool has_extension = dot != std::string::npos && dot > name_start;
  const auto at = has_extension ? dot : path.size();
  return path.substr(0, at) + "-" + std::to_string(number) + path.substr(at);
}

std::optional<std::string> WriteNewFile(const std::string& path,
                                        std::span<const std::uint8_t> bytes) {
  bool offered = false;
  if (auto name = WriteUnnamed(path, bytes, offered)) return name;
  if (offered) return std::nullopt;
  return WriteNamed(path, bytes);
}

}  // namespace platform
