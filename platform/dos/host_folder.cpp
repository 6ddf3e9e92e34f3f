/*
 * Presents host folders under DOS names. Listings convert each host name to code page 437 and skip
 * those that do not convert or are not valid, and FindHostName goes the other way, from a DOS name
 * to the stored one. Both listing functions share ReadHostFolderAt, which fills in as much of an
 * entry as the requested detail calls for and leaves the rest to ReadEntryStatus.
 */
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
#include "platform/dos/unique_fd.h"

namespace platform {
namespace {

struct FolderCloser {
  void operator()(DIR* folder) const { closedir(folder); }
};

// Length of the UTF-8 sequence a lead byte starts; 1 for a stray byte.
std::size_t SequenceLength(unsigned char lead) {
  // The top bits of the lead byte give the length: é is stored as C3 A9, and 0xC3 & 0xE0 is 0xC0,
  // so it takes two bytes.
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

// The kind bits of an entry as the folder tells its type, the same as its
// status gives them; none for a link, which leads to what its status
// shows, or when the file system does not tell.
std::optional<std::uint8_t> KindAttributes(unsigned char type) {
  switch (type) {
    case DT_DIR:
      return kAttrDirectory;
    case DT_REG:
      return kAttrArchive;
    case DT_FIFO:
    case DT_CHR:
    case DT_BLK:
    case DT_SOCK:
      return kAttrSystem;
    default:
      return std::nullopt;
  }
}

}  // namespace

int ReadHostFolder(const std::string& folder, EntryDetail detail, std::vector<HostEntry>& entries) {
  const UniqueFd folder_fd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folder_fd.Valid()) return errno;
  return ReadHostFolderAt(folder_fd.Get(), detail, entries);
}

int ReadHostFolderAt(int folder_fd, EntryDetail detail, std::vector<HostEntry>& entries) {
  // The listing reads through a descriptor of its own, which closedir
  // closes; the caller's stays open for the entries' status.
  const int listing_fd = openat(folder_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Opening "." anew, unlike duplicating the descriptor, gives the listing a read position of its
  // own, so it starts at the first entry even if the folder was listed before.
  if (listing_fd < 0) return errno;
  std::unique_ptr<DIR, FolderCloser> listing(fdopendir(listing_fd));
  if (!listing) {
    // fdopendir takes over the descriptor only when it succeeds, so here it is closed by hand. The
    // error is saved first because close may change errno.
    const int error = errno;
    close(listing_fd);
    return error;
  }
  while (true) {
    // readdir returns null both at the end and on failure, and only errno tells them apart, so it
    // is cleared before each call. After a failure, the entries found so far stay in the vector.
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
    // Both names are copied into the entry, because the next readdir may overwrite the buffer that
    // host_name looks into.
    HostEntry found{std::string(host_name), std::move(*dos_name)};
    if (detail == EntryDetail::kKinds) {
      if (const std::optional<std::uint8_t> kind = KindAttributes(entry->d_type)) {
        found.attributes = *kind;
        if (host_name.front() == '.') found.attributes |= kAttrHidden;
      } else if (!ReadEntryStatus(folder_fd, found)) {
        continue;
      }
    } else if (detail == EntryDetail::kAttributes && !ReadEntryStatus(folder_fd, found)) {
      continue;
    }
    entries.push_back(std::move(found));
  }
  return 0;
}

bool ReadEntryStatus(int folder_fd, HostEntry& entry) {
  struct stat status {};
  // Links are followed, so a dangling link fails here even though its name is in the folder.
  if (fstatat(folder_fd, entry.host_name.c_str(), &status, 0) != 0) return false;
  entry.attributes = HostAttributes(folder_fd, entry.host_name.c_str(), status);
  entry.size = 0;
  if (S_ISREG(status.st_mode)) {
    constexpr auto kLargest = std::numeric_limits<std::uint32_t>::max();
    // Larger sizes stop at the limit instead of wrapping around: a file of 5 GiB shows 4294967295
    // bytes, not 1 GiB.
    entry.size = status.st_size > kLargest ? kLargest : static_cast<std::uint32_t>(status.st_size);
  }
  entry.status_read = true;
  return true;
}

DosResult<std::string> FindHostName(const std::string& folder, std::string_view dos_name) {
  std::string exact = Cp437ToUtf8(dos_name);
  struct stat status {};
  // An exact match spares reading the whole folder. Other failures than a denied access, a missing
  // name above all, lead on to the search without regard to case.
  if (stat(JoinHostPath(folder, exact).c_str(), &status) == 0) return {exact, DosError::kNone};
  if (errno == EACCES) return {{}, DosError::kPathNotFound};
  std::vector<HostEntry> entries;
  if (ReadHostFolder(folder, EntryDetail::kNamesOnly, entries) != 0) {
    return {{}, DosError::kPathNotFound};
  }
  const HostEntry* best = nullptr;
  for (const HostEntry& entry : entries) {
    if (!SameDosName(entry.dos_name, dos_name)) continue;
    // Taking the least name makes the choice independent of the order the folder lists its entries
    // in: with Casa and casa stored, CASA means Casa. The pointer stays valid because the vector
    // no longer changes.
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
    // Works one character at a time, so a character of several bytes becomes a single underscore:
    // a€b shows as A_B. A dot by itself fails the validity test, being a name of dots only, and
    // therefore has its own branch.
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
  // Keeps the root from gaining a second slash: "/" and "tmp" give "/tmp". With an empty folder
  // the name is left relative.
  if (!path.empty() && path.back() != '/') path += '/';
  path += name;
  return path;
}

bool IsHostFolder(const std::string& path) {
  struct stat status {};
  // stat follows links, so a link to a folder counts as one, and a path that cannot be read does
  // not.
  return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace platform
