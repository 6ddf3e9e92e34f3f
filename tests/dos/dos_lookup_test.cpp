#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dos/dos_attributes.h"
#include "tests/dos/dos_fixture.h"

namespace dos_test {
namespace {

using platform::DirSearch;
using platform::DosError;
using platform::kAttrEvery;

class DosLookupTest : public DosFixture {
 protected:
  std::vector<std::string> Found(platform::Dos& dos, std::string_view pattern) {
    std::vector<std::string> names;
    DirSearch search;
    for (DosError error = dos.FindFirst(pattern, kAttrEvery, search); error == DosError::kNone;
         error = dos.FindNext(search)) {
      names.push_back(search.Entry().name);
    }
    return names;
  }
};

TEST_F(DosLookupTest, CapitalsFindLowerCaseFilesAndFolders) {
  host_.WriteFile("c/dibujos/casa.pcx", "casa");
  auto dos = MakeDos();
  EXPECT_EQ(Load(*dos, "C:\\DIBUJOS\\CASA.PCX"), "casa");
  EXPECT_EQ(Load(*dos, "c:\\Dibujos\\Casa.Pcx"), "casa");
}

// Without the exact match first, three files that differ only in case would
// be one file for DOS, and saving would write over the wrong one.
TEST_F(DosLookupTest, ExactNameWinsOverOtherCases) {
  host_.WriteFile("c/CASA.PCX", "upper");
  host_.WriteFile("c/Casa.pcx", "mixed");
  host_.WriteFile("c/casa.pcx", "lower");
  auto dos = MakeDos();
  EXPECT_EQ(Load(*dos, "casa.pcx"), "lower");
  EXPECT_EQ(Load(*dos, "Casa.pcx"), "mixed");
  EXPECT_EQ(Load(*dos, "CASA.PCX"), "upper");
  // No exact match: the first in name order.
  EXPECT_EQ(Load(*dos, "cASA.PCX"), "upper");
}

TEST_F(DosLookupTest, SavingReplacesTheFileThatDiffersOnlyInCase) {
  host_.WriteFile("c/casa.pcx", "old");
  auto dos = MakeDos();
  ASSERT_EQ(Save(*dos, "CASA.PCX", "new"), DosError::kNone);
  EXPECT_EQ(host_.Names("c"), (std::vector<std::string>{"casa.pcx"}));
  EXPECT_EQ(host_.ReadFile("c/casa.pcx"), "new");
}

TEST_F(DosLookupTest, NewFileKeepsTheNameAsGiven) {
  auto dos = MakeDos();
  ASSERT_EQ(Save(*dos, "Nuevo.Pcx", "x"), DosError::kNone);
  EXPECT_EQ(host_.Names("c"), (std::vector<std::string>{"Nuevo.Pcx"}));
}

// Code page 437 on the DOS side, UTF-8 on the host: Ñ is A5h and U+00D1.
TEST_F(DosLookupTest, Cp437NamesAreStoredAsUtf8) {
  auto dos = MakeDos();
  ASSERT_EQ(Save(*dos, "CA\245A.PCX", "ca\244a"), DosError::kNone);
  EXPECT_EQ(host_.Names("c"), (std::vector<std::string>{"CA\303\221A.PCX"}));
  // ñ finds Ñ.
  EXPECT_EQ(Load(*dos, "ca\244a.pcx"), "ca\244a");
  EXPECT_EQ(Found(*dos, "*.PCX"), (std::vector<std::string>{"CA\245A.PCX"}));
}

// A listed name the program cannot spell back would be a dead entry, and a
// backslash or colon in it would change what the path means.
TEST_F(DosLookupTest, HostNamesDosCannotSpellAreNotListed) {
  host_.WriteFile("c/ok.pcx", "x");
  host_.WriteFile("c/\xE6\x97\xA5.pcx", "x");  // not in code page 437
  host_.WriteFile("c/bad\xFF.pcx", "x");       // not UTF-8
  host_.WriteFile("c/a*b.pcx", "x");
  host_.WriteFile("c/back\\slash.pcx", "x");
  host_.WriteFile("c/co:lon.pcx", "x");
  host_.WriteFile("c/tab\tname.pcx", "x");
  host_.MakeFolder("c/...");
  auto dos = MakeDos();
  EXPECT_EQ(Found(*dos, "*.*"), (std::vector<std::string>{"ok.pcx"}));
  DosError error = DosError::kNone;
  Load(*dos, "a*b.pcx", &error);
  EXPECT_EQ(error, DosError::kFileNotFound);
  Load(*dos, "back\\slash.pcx", &error);
  EXPECT_EQ(error, DosError::kPathNotFound);
}

}  // namespace
}  // namespace dos_test
