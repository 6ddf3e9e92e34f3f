#pragma once

#include <cstdint>
#include <string>

namespace grabber {

// How a finished file is given its name without replacing anything there.
// Each way falls back on the next when the file system does not offer it:
// a rename that refuses an existing name, a second hard link, and last the
// name reserved as an empty file of our own that the rename then replaces
// (for that moment the name shows an empty file).
enum class Placing : std::uint8_t { kRenameNoReplace, kHardLink, kReserveName };

enum class Placed : std::uint8_t {
  kPlaced,  // the file has the name; the temporary name is gone
  kTaken,   // something has the name already and is untouched; the temporary file stays
  kFailed,  // the name could not be given; the temporary file stays
};

// Gives the file under `temporary` the name `name`, both in the directory.
Placed PlaceWithoutReplacing(int directory_fd, const std::string& temporary,
                             const std::string& name, Placing first = Placing::kRenameNoReplace);

}  // namespace grabber
