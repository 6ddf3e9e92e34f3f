/*
 * Builds the file names of grabs and reads numbers back from them, so that numbering can go on
 * from what a folder holds. HighestGrabNumber passes every listed entry to GrabNumberOf, and names
 * that yield no number are skipped. Grabber::Grab compares the result plus one with its own count
 * and has GrabFileName turn the larger into a name.
 */
#include "grabber/numbering.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

namespace grabber {
namespace {

// ASCII letters in either case, whatever the locale.
bool SameLetters(std::string_view text, std::string_view lower) {
  return text.size() == lower.size() &&
         std::equal(text.begin(), text.end(), lower.begin(), [](char a, char b) {
           return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
         });
}

// Closes the listing of a directory.
struct DirCloser {
  void operator()(DIR* dir) const { closedir(dir); }
};

}  // namespace

std::string GrabFileName(std::int64_t number) {
  return "pant" + std::to_string(number) + ".PCX";
}

std::optional<std::int64_t> GrabNumberOf(std::string_view name) {
  constexpr std::string_view kStem = "pant";
  constexpr std::string_view kExtension = ".pcx";
  // At least one digit must remain: "pant.PCX" has 8 characters and is refused, "pant1.PCX" has 9.
  if (name.size() <= kStem.size() + kExtension.size()) return std::nullopt;
  if (!SameLetters(name.substr(0, kStem.size()), kStem) ||
      !SameLetters(name.substr(name.size() - kExtension.size()), kExtension))
    return std::nullopt;
  const std::string_view digits =
      name.substr(kStem.size(), name.size() - kStem.size() - kExtension.size());
  std::int64_t number = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + (c - '0');
    // Checked after each digit, so the next step reaches at most 9,999,999,999 and cannot
    // overflow, however long the name.
    if (number > kLargestGrabNumber) return std::nullopt;
  }
  return number;
}

std::int64_t HighestGrabNumber(int directory_fd) {
  // The machine hands the directory over as O_PATH, which cannot be
  // listed; it is opened again for reading.
  const int listing = openat(directory_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing < 0) return 0;
  const std::unique_ptr<DIR, DirCloser> dir(fdopendir(listing));
  if (!dir) {
    // fdopendir owns the descriptor only when it succeeds.
    close(listing);
    return 0;
  }
  std::int64_t highest = 0;
  while (const dirent* entry = readdir(dir.get())) {
    if (const auto number = GrabNumberOf(entry->d_name)) highest = std::max(highest, *number);
  }
  return highest;
}

}  // namespace grabber
