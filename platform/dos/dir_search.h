#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// One entry a directory search found.
struct DirEntry {
  std::string name;  // CP437, as on disk
  std::uint8_t attributes = 0;
  std::uint32_t size = 0;
  friend bool operator==(const DirEntry&, const DirEntry&) = default;
};

// What DOS keeps between find first and find next. The entries are taken
// when the search starts and come in DOS name order ("." and ".." first),
// so that the order is the same on every run.
class DirSearch {
 public:
  // The entry the last successful find first or find next delivered.
  const DirEntry& Entry() const;

 private:
  friend class Dos;
  std::vector<DirEntry> entries_;
  std::size_t position_ = 0;
};

// Sorts entries into the order searches deliver them.
void SortDirEntries(std::vector<DirEntry>& entries);

}  // namespace platform
