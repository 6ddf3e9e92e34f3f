/*
 * Puts the entries of a directory search in a repeatable order and steps through them. Order
 * rearranges the list, so it has to run before SettleFrom gives position_ a meaning. SettleFrom
 * copies the entry it stops at into entry_, which Entry hands out until the list is exhausted.
 */
#include "platform/dos/dir_search.h"

#include <algorithm>
#include <numeric>

#include "platform/dos/dos_attributes.h"
#include "platform/dos/dos_names.h"

namespace platform {
namespace {

int DotRank(const std::string& name) {
  if (name == ".") return 0;
  if (name == "..") return 1;
  return 2;
}

// What an entry is ordered by, computed once an entry rather than once a
// comparison: its rank among the dot entries, its name in capitals, its
// name as it is.
struct OrderKey {
  int rank;
  std::string upper;
  const std::string* name;
  friend bool operator<(const OrderKey& a, const OrderKey& b) {
    if (a.rank != b.rank) return a.rank < b.rank;
    if (a.upper != b.upper) return a.upper < b.upper;
    // Names that differ in case alone fall back to a comparison as they are, so their order does
    // not depend on how the host listed them.
    return *a.name < *b.name;
  }
};

}  // namespace

const DirEntry& DirSearch::Entry() const {
  static const DirEntry kNoEntry;
  return position_ < entries_.size() ? entry_ : kNoEntry;
}

void DirSearch::Order() {
  std::vector<OrderKey> keys;
  keys.reserve(entries_.size());
  for (const HostEntry& entry : entries_) {
    keys.push_back({DotRank(entry.dos_name), DosUpper(entry.dos_name), &entry.dos_name});
  }
  std::vector<std::size_t> order(entries_.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::sort(order.begin(), order.end(),
            [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
  std::vector<HostEntry> ordered;
  ordered.reserve(entries_.size());
  // The keys point at the names inside entries_, so moving the entries has to wait until the sort
  // is done.
  for (const std::size_t i : order) ordered.push_back(std::move(entries_[i]));
  entries_ = std::move(ordered);
}

bool DirSearch::SettleFrom(std::size_t position) {
  for (position_ = position; position_ < entries_.size(); ++position_) {
    HostEntry& entry = entries_[position_];
    if (!entry.status_read && detail_ == SearchDetail::kWhole &&
        !ReadEntryStatus(folder_.Get(), entry)) {
      continue;
    }
    if (!FoundBySearch(entry.attributes, mask_)) continue;
    entry_ = DirEntry{entry.dos_name, entry.attributes, entry.size};
    return true;
  }
  // Running out leaves position_ at the end, which makes Entry return the empty entry and not the
  // last one found.
  return false;
}

}  // namespace platform
