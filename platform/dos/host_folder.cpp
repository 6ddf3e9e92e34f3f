#include "platform/dos/host_folder.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <limits>
#include <memory>

#include "platform/cp437.h"
#include "platform/dos/dos_attributes.h"
#include "platform/dos/dos_names.h"

namespace platform {
namespace {

struct FolderCloser {
  void operator()(DIR* folder) const { closedir(folder); }
};

// Length of the UTF-8 sequence a lead byte starts; 1 for a stray byte.
std::size_t SequenceLength(unsigned char lead) {
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

}  // namespace

int ReadHostFolder(const std::string& folder, EntryDetail detail, std::vector<HostEntry>& entries) {
  std::unique_ptr<DIR, FolderCloser> listing(opendir(folder.c_str()));
  if (!listing) return errno;
  const int folder_fd = dirfd(listing.get());
  while (true) {
    errno = 0;
    const dirent* entry = readdir(listing.get());
    if (entry == nullptr) {
      if (errno != 0) return errno;
      break;
    }
    const std::string_view host_name = entry->d_name;
    if (host_name == "." || host_name == "..") continue;
    std::optional<std::string> dos_name = Utf8ToCp437(host_name);
    if (!dos_name || !IsValidDosName(*dos_name, NameKind::kName)) continue;
    HostEntry found{std::string(host_name), std::move(*dos_name)};
    if (detail == EntryDetail::kAttributes) {
      struct stat status {};
      if (fstatat(folder_fd, entry->d_name, &status, 0) != 0) continue;
      found.attributes = HostAttributes(folder_fd, entry->d_name, status);
      if (S_ISREG(status.st_mode)) {
        constexpr auto kLargest = std::numeric_limits<std::uint32_t>::max();
        found.size =
            status.st_size > kLargest ? kLargest : static_cast<std::uint32_t>(status.st_size);
      }
    }
    entries.push_back(std::move(found));
  }
  return 0;
}

DosResult<std::string> FindHostName(const std::string& folder, std::string_view dos_name) {
  std::string exact = Cp437ToUtf8(dos_name);
  struct stat status {};
  if (stat(JoinHostPath(folder, exact).c_str(), &status) == 0) return {exact, DosError::kNone};
  if (errno == EACCES) return {{}, DosError::kPathNotFound};
  std::vector<HostEntry> entries;
  if (ReadHostFolder(folder, EntryDetail::kNamesOnly, entries) != 0) {
    return {{}, DosError::kPathNotFound};
  }
  const HostEntry* best = nullptr;
  for (const HostEntry& entry : entries) {
    if (!SameDosName(entry.dos_name, dos_name)) continue;
    if (best == nullptr || DosNameLess(entry.dos_name, best->dos_name)) best = &entry;
  }
  if (best == nullptr) return {{}, DosError::kFileNotFound};
  return {best->host_name, DosError::kNone};
}

std::string DosFormOfHostName(std::string_view host_name) {
  std::string shown;
  std::size_t i = 0;
  while (i < host_name.size()) {
    const std::size_t length = SequenceLength(static_cast<unsigned char>(host_name[i]));
    const std::optional<std::string> byte = Utf8ToCp437(host_name.substr(i, length));
    i += length;
    if (byte && byte->size() == 1 && IsValidDosName(*byte, NameKind::kName)) {
      shown += static_cast<char>(DosUpper(static_cast<unsigned char>((*byte)[0])));
    } else if (byte && *byte == ".") {
      shown += '.';
    } else {
      shown += '_';
    }
  }
  return shown;
}

std::string JoinHostPath(std::string_view folder, std::string_view name) {
  std::string path(folder);
  if (!path.empty() && path.back() != '/') path += '/';
  path += name;
  return path;
}

bool IsHostFolder(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace platform
