#include "platform/dos/dos_wildcard.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

struct WildcardCase {
  const char* pattern;
  const char* name;
  bool matches;
};

// Each row is a DOS rule a naive glob gets wrong, or the plain case beside it.
constexpr WildcardCase kCases[] = {
    {"*.*", "CASA.PCX", true},
    {"*.*", "LEEME", true},  // *.* also takes names without an extension
    {"*.*", "a.b.c", true},
    {"*.*", ".", true},
    {"*.*", "..", true},
    {"*.PCX", "CASA.PCX", true},
    {"*.PCX", "casa.pcx", true},  // without regard to case
    {"*.PCX", "casa.pcxx", false},
    {"*.PCX", "CASA.PCX.BAK", false},
    {"*.PCX", "viejo.bak.pcx", true},  // the extension follows the last dot
    {"*.PCX", "PCX", false},
    {"*.PCX", "..", false},
    {"*", "LEEME", true},
    {"*", "CASA.PCX", false},  // a pattern without a dot wants no extension
    {"*", "..", true},
    {"CASA.PCX", "casa.PCX", true},
    {"CASA.PCX", "CASAS.PCX", false},
    {"CAS?.PCX", "CASA.PCX", true},
    {"CAS?.PCX", "CAS.PCX", true},   // ? at the end of a part may match nothing
    {"C?SA.PCX", "CSA.PCX", false},  // but not inside it
    {"????.PCX", "AB.PCX", true},
    {"????.PCX", "ABCDE.PCX", false},
    {"CASA.???", "CASA.PC", true},
    {"CASA.???", "CASA", true},
    {"CASA.", "CASA", true},  // a trailing dot asks for no extension
    {"CASA.", "CASA.PCX", false},
    {"*A*.PCX", "CASA.PCX", true},
    {"*A*B*C*D.PCX", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa.PCX", false},
    {"\xA5*.PCX", "\244o.pcx", true},  // Ñ* finds ño.pcx
};

TEST(DosWildcardTest, MatchesAsDosDoes) {
  for (const WildcardCase& c : kCases) {
    EXPECT_EQ(MatchesDosPattern(c.pattern, c.name), c.matches)
        << "pattern " << c.pattern << " name " << c.name;
  }
}

}  // namespace
}  // namespace platform
