#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/dos/host_folder.h"
#include "platform/dos/unique_fd.h"

namespace platform {

// One entry a directory search found.
struct DirEntry {
  std::string name;  // CP437, as on disk
  std::uint8_t attributes = 0;
  std::uint32_t size = 0;
  friend bool operator==(const DirEntry&, const DirEntry&) = default;
};

// What a search delivers of each entry: name, attributes and size; or
// name and the attributes a folder tells without reading the entry's
// status (directory, archive, system, hidden), read-only clear, size 0.
enum class SearchDetail { kWhole, kKinds };

// What DOS keeps between find first and find next. The names are taken
// when the search starts and come in DOS name order ("." and ".." first),
// so that the order is the same on every run. An entry's status is read
// when the search reaches it: a search that stops early (a full list)
// reads only what it delivered, and an entry gone by then is passed over.
class DirSearch {
 public:
  // The entry the last successful find first or find next delivered.
  const DirEntry& Entry() const;

 private:
  friend class Dos;
  // Puts the entries in the order searches deliver them.
  void Order();
  // Moves to the first entry from `position` on whose status reads and
  // still matches the mask; false when there is none.
  bool SettleFrom(std::size_t position);

  std::vector<HostEntry> entries_;
  std::size_t position_ = 0;
  DirEntry entry_;
  UniqueFd folder_;
  std::uint8_t mask_ = 0;
  SearchDetail detail_ = SearchDetail::kWhole;
};

}  // namespace platform
