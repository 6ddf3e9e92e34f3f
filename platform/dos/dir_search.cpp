#include "platform/dos/dir_search.h"

#include <algorithm>

#include "platform/dos/dos_names.h"

namespace platform {
namespace {

int DotRank(const std::string& name) {
  if (name == ".") return 0;
  if (name == "..") return 1;
  return 2;
}

}  // namespace

const DirEntry& DirSearch::Entry() const {
  static const DirEntry kNoEntry;
  return position_ < entries_.size() ? entries_[position_] : kNoEntry;
}

void SortDirEntries(std::vector<DirEntry>& entries) {
  std::sort(entries.begin(), entries.end(), [](const DirEntry& a, const DirEntry& b) {
    const int rank_a = DotRank(a.name);
    const int rank_b = DotRank(b.name);
    if (rank_a != rank_b) return rank_a < rank_b;
    return DosNameLess(a.name, b.name);
  });
}

}  // namespace platform
