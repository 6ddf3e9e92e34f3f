/*
 * Searches a folder by pattern and attribute mask, and reads the attributes of a single named
 * entry. FindFirst collects the matching entries into the caller's DirSearch and FindNext moves
 * through that list, so entries created in the meantime do not turn up. The state between calls
 * lives in the DirSearch, which FindFirst has to fill before FindNext is of use.
 */
#include <fcntl.h>
#include <sys/stat.h>

#include "platform/dos/dos.h"
#include "platform/dos/dos_names.h"
#include "platform/dos/dos_wildcard.h"
#include "platform/dos/host_errors.h"
#include "platform/dos/host_folder.h"

namespace platform {

DosError Dos::FindFirst(std::string_view pattern, std::uint8_t attributes, DirSearch& search,
                        SearchDetail detail) const {
  // Earlier results are dropped before anything can fail, so an error does not leave the old
  // entries behind.
  search = DirSearch{};
  const DosResult<Located> located = Locate(pattern);
  if (!located.Ok()) return located.error;
  const std::string& wanted = located.value.last;
  if (wanted.empty()) return DosError::kFileNotFound;

  UniqueFd folder(open(located.value.host_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // The kinds the folder tells are enough to select by pattern and mask;
  // the status of what is selected is read as the search delivers it.
  std::vector<HostEntry> entries;
  if (!folder.Valid() || ReadHostFolderAt(folder.Get(), EntryDetail::kKinds, entries) != 0) {
    return DosError::kPathNotFound;
  }
  // A drive's root has no parent entries.
  if (!located.value.folders.empty()) {
    // The two entries are made up, because the listing leaves them out. They are marked as already
    // read, with size 0, and carry no hidden bit despite the leading dot, so a mask with the
    // directory bit is enough to find them.
    entries.push_back({".", ".", kAttrDirectory, 0, true});
    entries.push_back({"..", "..", kAttrDirectory, 0, true});
  }
  for (HostEntry& entry : entries) {
    if (!FoundBySearch(entry.attributes, attributes)) continue;
    if (!MatchesDosPattern(wanted, entry.dos_name)) continue;
    search.entries_.push_back(std::move(entry));
  }
  search.folder_ = std::move(folder);
  search.mask_ = attributes;
  search.detail_ = detail;
  // A position is an index into the entries, so their order is settled before the first position
  // is chosen.
  search.Order();
  if (!search.SettleFrom(0)) return DosError::kNoMoreFiles;
  return DosError::kNone;
}

DosError Dos::FindNext(DirSearch& search) const {
  if (search.position_ >= search.entries_.size() || !search.SettleFrom(search.position_ + 1)) {
    // Parks the position past the last entry, so further calls keep answering that there are no
    // more files.
    search.position_ = search.entries_.size();
    return DosError::kNoMoreFiles;
  }
  return DosError::kNone;
}

DosResult<std::uint8_t> Dos::GetAttributes(std::string_view name) const {
  const DosResult<Located> located = Locate(name);
  if (!located.Ok()) return {0, located.error};
  const std::string& last = located.value.last;
  if (last.empty()) return {0, DosError::kPathNotFound};
  if (HasWildcards(last)) return {0, DosError::kFileNotFound};
  const DosResult<std::string> host_name = FindHostName(located.value.host_folder, last);
  if (!host_name.Ok()) return {0, host_name.error};
  UniqueFd folder(open(located.value.host_folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  struct stat status {};
  // O_PATH suffices for looking up an entry and needs no read permission on the folder. The flags
  // of 0 follow links, so a link is described by its target.
  if (!folder.Valid() || fstatat(folder.Get(), host_name.value.c_str(), &status, 0) != 0) {
    return {0, DosErrorFromErrno(errno, HostCall::kOpen)};
  }
  return {HostAttributes(folder.Get(), host_name.value.c_str(), status), DosError::kNone};
}

}  // namespace platform
