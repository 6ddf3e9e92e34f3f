#include "platform/dos/dos_wildcard.h"

#include "platform/dos/dos_names.h"

namespace platform {
namespace {

struct Parts {
  std::string_view base;
  std::string_view extension;
};

Parts Split(std::string_view name) {
  if (name == "." || name == "..") return {name, {}};
  const auto dot = name.rfind('.');
  if (dot == std::string_view::npos) return {name, {}};
  return {name.substr(0, dot), name.substr(dot + 1)};
}

bool SameLetter(char a, char b) {
  return DosUpper(static_cast<unsigned char>(a)) == DosUpper(static_cast<unsigned char>(b));
}

// Greedy matching that goes back to the last star on a mismatch: linear
// for one star, never exponential for many.
bool MatchPart(std::string_view pattern, std::string_view name) {
  std::size_t p = 0;
  std::size_t n = 0;
  std::size_t star = std::string_view::npos;
  std::size_t star_name = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      star_name = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || SameLetter(pattern[p], name[n]))) {
      ++p;
      ++n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++star_name;
    } else {
      return false;
    }
  }
  // Past the end of the name, stars and question marks match nothing.
  while (p < pattern.size() && (pattern[p] == '*' || pattern[p] == '?')) ++p;
  return p == pattern.size();
}

}  // namespace

bool MatchesDosPattern(std::string_view pattern, std::string_view name) {
  const Parts wanted = Split(pattern);
  const Parts given = Split(name);
  return MatchPart(wanted.base, given.base) && MatchPart(wanted.extension, given.extension);
}

}  // namespace platform
