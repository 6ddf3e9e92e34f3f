/*
 * Runs directory searches over a real host folder and checks which entries come back, in what
 * order, with which attributes and which final error. The fixture fills the folder and makes it
 * current; a search then starts with FindFirst and goes on with FindNext, both working on the same
 * DirSearch, whose Entry is read after each success. Failures are checked too: ends of search,
 * unusable paths, and a folder without permissions, which is tried in a child process.
 */
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/dos/dos_attributes.h"
#include "tests/dos/dos_fixture.h"

namespace dos_test {
namespace {

using namespace platform;

// A folder C:\DIB of every kind of entry, with C:\DIB current.
class DosSearchTest : public DosFixture {
 protected:
  // The tables below list these entries in full, so one added here must also be added to their
  // expected names and attributes.
  void SetUp() override {
    host_.WriteFile("c/dib/CASA.PCX", "12345");
    host_.WriteFile("c/dib/arbol.pcx", "");
    host_.WriteFile("c/dib/.oculto.pcx", "");
    host_.WriteFile("c/dib/LEEME", "");
    host_.WriteFile("c/dib/notas.txt", "");
    host_.WriteFile("c/dib/ro.pcx", "");
    chmod(host_.PathOf("c/dib/ro.pcx").c_str(), 0444);
    host_.MakeFolder("c/dib/sub");
    host_.MakeFolder("c/dib/.git");
    // A FIFO is neither file nor folder; the search reports it as a system entry (0x04), so mask 0
    // leaves it out.
    mkfifo(host_.PathOf("c/dib/tubo.pcx").c_str(), 0644);
    dos_ = MakeDos("dib");
  }

  // Collects names in the order the search gives them. The loop stops at the first error of either
  // call, so the check after it tells a finished or empty search from a failed one.
  std::vector<std::string> Found(std::string_view pattern, std::uint8_t mask,
                                 DosError* first_error = nullptr) {
    std::vector<std::string> names;
    DirSearch search;
    DosError error = dos_->FindFirst(pattern, mask, search);
    if (first_error != nullptr) *first_error = error;
    for (; error == DosError::kNone; error = dos_->FindNext(search)) {
      names.push_back(search.Entry().name);
    }
    EXPECT_EQ(error, DosError::kNoMoreFiles) << pattern;
    return names;
  }

  std::unique_ptr<Dos> dos_;
};

using Names = std::vector<std::string>;

// Names are compared as lists, so order counts: the two parent entries first, then the rest
// without regard to case, arbol.pcx before CASA.PCX. With kAttrDirectory alone, sub (0x10) is
// found but .git (0x12) is not, as the mask lacks the hidden bit.
TEST_F(DosSearchTest, MasksAndPatternsSelectAsDosDoes) {
  const struct {
    const char* pattern;
    std::uint8_t mask;
    Names names;
  } kCases[] = {
      // The file chooser's file list: no folders.
      {"*.PCX",
       kAttrReadOnly | kAttrHidden | kAttrSystem | kAttrArchive,
       {".oculto.pcx", "arbol.pcx", "CASA.PCX", "ro.pcx", "tubo.pcx"}},
      // Normal and read-only files match any mask; hidden and system do not.
      {"*.PCX", 0, {"arbol.pcx", "CASA.PCX", "ro.pcx"}},
      {"*.*",
       kAttrDirectory,
       {".", "..", "arbol.pcx", "CASA.PCX", "LEEME", "notas.txt", "ro.pcx", "sub"}},
      {"*.*",
       kAttrEvery,
       {".", "..", ".git", ".oculto.pcx", "arbol.pcx", "CASA.PCX", "LEEME", "notas.txt", "ro.pcx",
        "sub", "tubo.pcx"}},
      {"*", kAttrDirectory, {".", "..", "LEEME", "sub"}},
      {"?????.PCX", 0, {"arbol.pcx", "CASA.PCX", "ro.pcx"}},
      {"C?SA.*", 0, {"CASA.PCX"}},
      {"casa.pcx", kAttrEvery, {"CASA.PCX"}},
      {"SUB", 0, {}},
      {"SUB", kAttrDirectory, {"sub"}},
      {"NADA.PCX", kAttrEvery, {}},
      {"*.*", kAttrVolumeLabel, {}},  // host folders carry no label
      {"C:\\DIB\\SUB\\*.*", kAttrDirectory, {".", ".."}},
      {"C:\\*.*", kAttrEvery, {"dib"}},  // no parent entries at a root
      {"..\\*.*", kAttrEvery, {"dib"}},
  };
  for (const auto& c : kCases) {
    // Without int{} the mask would print as a character.
    EXPECT_EQ(Found(c.pattern, c.mask), c.names) << c.pattern << " mask " << int{c.mask};
  }
}

TEST_F(DosSearchTest, EntriesCarryAttributesAndSize) {
  std::map<std::string, std::pair<int, std::uint32_t>> found;
  DirSearch search;
  for (DosError error = dos_->FindFirst("*.*", kAttrEvery, search); error == DosError::kNone;
       error = dos_->FindNext(search)) {
    found[search.Entry().name] = {search.Entry().attributes, search.Entry().size};
  }
  // Attributes are sums of bits: .oculto.pcx is archive 0x20 plus hidden 0x02, and ro.pcx is 0x20
  // plus read-only 0x01, from its mode 0444. Folders show size 0.
  const std::map<std::string, std::pair<int, std::uint32_t>> expected = {
      {".", {0x10, 0}},           {"..", {0x10, 0}},        {".git", {0x12, 0}},
      {".oculto.pcx", {0x22, 0}}, {"arbol.pcx", {0x20, 0}}, {"CASA.PCX", {0x20, 5}},
      {"LEEME", {0x20, 0}},       {"notas.txt", {0x20, 0}}, {"ro.pcx", {0x21, 0}},
      {"sub", {0x10, 0}},         {"tubo.pcx", {0x04, 0}},
  };
  EXPECT_EQ(found, expected);
}

// Running past the end must be repeatable, and must clear the entry so that the last match is not
// taken for a new one.
TEST_F(DosSearchTest, FindNextKeepsSayingNoMoreFiles) {
  DirSearch search;
  ASSERT_EQ(dos_->FindFirst("CASA.PCX", 0, search), DosError::kNone);
  EXPECT_EQ(search.Entry().name, "CASA.PCX");
  EXPECT_EQ(dos_->FindNext(search), DosError::kNoMoreFiles);
  EXPECT_EQ(dos_->FindNext(search), DosError::kNoMoreFiles);
  EXPECT_EQ(search.Entry().name, "");
}

// Saving tells a new file (18) from a path it cannot use (anything else).
TEST_F(DosSearchTest, FailuresGiveTheirDosErrors) {
  // An existing folder without a match gives kNoMoreFiles. A path whose last part is empty or
  // \"..\" leaves nothing to search for and gives kFileNotFound.
  const struct {
    const char* pattern;
    DosError error;
  } kCases[] = {
      {"NADA.PCX", DosError::kNoMoreFiles},
      {"C:\\NADA\\*.*", DosError::kPathNotFound},
      {"CASA.PCX\\*.*", DosError::kPathNotFound},
      {"A:\\*.*", DosError::kInvalidDrive},
      {"Q:*.*", DosError::kInvalidDrive},
      {"C:\\DIB\\", DosError::kFileNotFound},
      {"", DosError::kFileNotFound},
      {"C:\\DIB\\..", DosError::kFileNotFound},
      {"a/b", DosError::kPathNotFound},
  };
  for (const auto& c : kCases) {
    DirSearch search;
    EXPECT_EQ(dos_->FindFirst(c.pattern, kAttrEvery, search), c.error) << c.pattern;
  }
}

// Root ignores permission bits, so the check runs in a child process that
// has given up the capabilities that let it.
bool DropPermissionOverrides() {
  // Version 3 splits the capability sets over two 32-bit structs, hence the array of two; pid 0
  // means the calling thread.
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[2]{};
  if (syscall(SYS_capget, &header, data) != 0) return false;
  // All three capabilities have numbers below 32, so they sit in data[0]. Starting from the sets
  // just read leaves the others as they were, and clearing bits already clear does no harm for an
  // ordinary user.
  data[0].effective &=
      ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
  return syscall(SYS_capset, &header, data) == 0;
}

// A folder the user may not read must neither stop the program nor look
// like an empty folder, where a save would think its file is new.
TEST_F(DosSearchTest, UnreadableFolderFailsAsPathNotFound) {
  host_.WriteFile("c/dib/cerrado/X.PCX", "x");
  // The file has to be written first, since mode 0 would keep an ordinary user from creating it.
  chmod(host_.PathOf("c/dib/cerrado").c_str(), 0);
  // Each failed check sets its own bit in the exit status, so 12 would mean that checks 4 and 8
  // failed. 100 lies above their sum of 31 and marks a failed setup.
  EXPECT_EXIT(
      {
        int failures = 0;
        if (!DropPermissionOverrides()) std::_Exit(100);
        DirSearch search;
        if (dos_->FindFirst("CERRADO\\*.*", kAttrEvery, search) != DosError::kPathNotFound) {
          failures |= 1;
        }
        if (dos_->FindFirst("CERRADO\\X.PCX", kAttrEvery, search) != DosError::kPathNotFound) {
          failures |= 2;
        }
        if (dos_->FindFirst("CERRADO", kAttrDirectory, search) != DosError::kNone ||
            (search.Entry().attributes & kAttrDirectory) == 0) {
          // The closed folder itself is still found, because looking it up needs rights on its
          // parent only.
          failures |= 4;
        }
        if (dos_->Open("CERRADO\\X.PCX").error != DosError::kPathNotFound) failures |= 8;
        if (dos_->Create("CERRADO\\Y.PCX").error != DosError::kPathNotFound) failures |= 16;
        std::_Exit(failures);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace dos_test
