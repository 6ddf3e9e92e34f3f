/*
 * Compares and checks DOS names one code page 437 byte at a time. Equality, ordering and the
 * printer check fold case through one table built at compile time, so they agree on which letters
 * match. Validity is a separate test for forbidden bytes and does not look at case.
 */
#include "platform/dos/dos_names.h"

#include <algorithm>

namespace platform {
namespace {

// Lower-case letters of code page 437 and their capitals.
struct CasePair {
  unsigned char lower;
  unsigned char upper;
};
constexpr CasePair kAccentedPairs[] = {
    {0x81, 0x9A},  // ü Ü
    {0x82, 0x90},  // é É
    {0x84, 0x8E},  // ä Ä
    {0x86, 0x8F},  // å Å
    {0x87, 0x80},  // ç Ç
    {0x91, 0x92},  // æ Æ
    {0x94, 0x99},  // ö Ö
    {0xA4, 0xA5},  // ñ Ñ
};

// The byte has to arrive unsigned: as a negative char, an accented letter from 0x80 up would fall
// below 0x20 and be refused as a control byte.
bool IsForbidden(unsigned char c, NameKind kind) {
  if (c < 0x20 || c == 0x7F) return true;
  switch (c) {
    case '\\':
    case '/':
    case ':':
    case '"':
    case '<':
    case '>':
    case '|':
      return true;
    case '*':
    case '?':
      return kind == NameKind::kName;
    default:
      return false;
  }
}

// Every byte's capital, looked up once a byte: listings compare thousands
// of names.
struct UpperTable {
  unsigned char upper[256];
  constexpr UpperTable() : upper() {
    for (int c = 0; c < 256; ++c) upper[c] = static_cast<unsigned char>(c);
    for (int c = 'a'; c <= 'z'; ++c) upper[c] = static_cast<unsigned char>(c - 'a' + 'A');
    // Runs after the identity fill and overrides only the lower-case entries: 0x82 now gives 0x90,
    // while 0x90 still gives itself.
    for (const CasePair& pair : kAccentedPairs) upper[pair.lower] = pair.upper;
  }
};
constexpr UpperTable kUpper;

}  // namespace

unsigned char DosUpper(unsigned char c) {
  return kUpper.upper[c];
}

std::string DosUpper(std::string_view cp437) {
  std::string upper(cp437);
  for (char& c : upper) c = static_cast<char>(DosUpper(static_cast<unsigned char>(c)));
  return upper;
}

bool SameDosName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return DosUpper(static_cast<unsigned char>(x)) ==
                  DosUpper(static_cast<unsigned char>(y));
         });
}

bool DosNameLess(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    const unsigned char upper_a = DosUpper(static_cast<unsigned char>(a[i]));
    const unsigned char upper_b = DosUpper(static_cast<unsigned char>(b[i]));
    if (upper_a != upper_b) return upper_a < upper_b;
  }
  if (a.size() != b.size()) return a.size() < b.size();
  // Reached only when the names differ in case at most. CASA then comes before casa, since C is
  // 0x43 and c is 0x63, and only identical names compare as equivalent.
  return a < b;
}

bool IsValidDosName(std::string_view cp437, NameKind kind) {
  if (cp437.empty()) return false;
  // Refuses a name such as "..." as well as "." and "..", so callers that accept the last two test
  // for them first.
  if (cp437.find_first_not_of('.') == std::string_view::npos) return false;
  return std::none_of(cp437.begin(), cp437.end(),
                      [kind](char c) { return IsForbidden(static_cast<unsigned char>(c), kind); });
}

bool HasWildcards(std::string_view cp437) {
  return cp437.find_first_of("*?") != std::string_view::npos;
}

// Strips the name down to its bare device part: C:\DIBUJOS\lpt1.txt loses the drive, then the
// folders, then everything from the first dot, and leaves lpt1, which matches.
bool NamesPrinterDevice(std::string_view cp437) {
  std::string_view name = cp437;
  if (!name.empty() && name.back() == ':') name.remove_suffix(1);
  if (name.size() >= 2 && name[1] == ':') name.remove_prefix(2);
  if (const auto separator = name.rfind('\\'); separator != std::string_view::npos) {
    name.remove_prefix(separator + 1);
  }
  name = name.substr(0, name.find('.'));
  return SameDosName(name, "LPT1") || SameDosName(name, "PRN");
}

}  // namespace platform
