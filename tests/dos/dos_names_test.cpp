#include "platform/dos/dos_names.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

// Accented capitals must fold too, or NIÑOS would not find the folder niños.
TEST(DosUpperTest, FoldsAsciiAndCp437Letters) {
  const struct {
    unsigned char in;
    unsigned char out;
  } kCases[] = {
      {'a', 'A'},   {'z', 'Z'}, {'A', 'A'}, {'5', '5'}, {'.', '.'}, {0xA4, 0xA5},  // ñ Ñ
      {0x82, 0x90},                                                                // é É
      {0x87, 0x80},                                                                // ç Ç
      {0x81, 0x9A},                                                                // ü Ü
      {0xA0, 0xA0},  // á has no capital in code page 437
      {0xA5, 0xA5},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(DosUpper(c.in), c.out) << "byte " << int{c.in};
  }
}

TEST(DosNameLessTest, OrdersWithoutCaseThenByBytes) {
  EXPECT_TRUE(DosNameLess("arbol.pcx", "CASA.PCX"));
  EXPECT_TRUE(DosNameLess("CASA.PCX", "casa.pcx"));
  EXPECT_FALSE(DosNameLess("casa.pcx", "CASA.PCX"));
  EXPECT_FALSE(DosNameLess("CASA.PCX", "CASA.PCX"));
}

// A name the host could take but DOS cannot hold would break paths apart or
// pass a slash to the host.
TEST(IsValidDosNameTest, RejectsWhatADosNameCannotHold) {
  const struct {
    std::string name;
    NameKind kind;
    bool valid;
  } kCases[] = {
      {"CASA.PCX", NameKind::kName, true},    {"mi dibujo.pcx", NameKind::kName, true},
      {"CA\245A.PCX", NameKind::kName, true}, {".oculto", NameKind::kName, true},
      {"", NameKind::kName, false},           {".", NameKind::kName, false},
      {"..", NameKind::kName, false},         {"...", NameKind::kName, false},
      {"a/b", NameKind::kName, false},        {"a\\b", NameKind::kName, false},
      {"a:b", NameKind::kName, false},        {std::string("a\0b", 3), NameKind::kName, false},
      {"a\033b", NameKind::kName, false},     {"a\x7f", NameKind::kName, false},
      {"a|b", NameKind::kName, false},        {"*.PCX", NameKind::kName, false},
      {"*.PCX", NameKind::kPattern, true},    {"CAS?.*", NameKind::kPattern, true},
      {"a/*", NameKind::kPattern, false},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(IsValidDosName(c.name, c.kind), c.valid) << '"' << c.name << '"';
  }
}

TEST(NamesPrinterDeviceTest, KnowsLpt1AsDosDoes) {
  const struct {
    const char* name;
    bool printer;
  } kCases[] = {
      {"LPT1", true},        {"lpt1", true},         {"Lpt1:", true}, {"LPT1.PCX", true},
      {"C:\\X\\LPT1", true}, {"C:lpt1.txt", true},   {"PRN", true},   {"prn.pcx", true},
      {"LPT10", false},      {"LPT", false},         {"LPT2", false}, {"XLPT1", false},
      {"LPT1X.PCX", false},  {"C:\\LPT1\\X", false}, {"", false},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(NamesPrinterDevice(c.name), c.printer) << c.name;
  }
}

}  // namespace
}  // namespace platform
