// The name a grab takes: after the highest grab name already in the
// folder, never over anything there, also for a grabber started again.
#include "grabber/numbering.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <vector>

#include "grabber/grab.h"
#include "platform/dos/temporary_file.h"
#include "tests/grabber/grabber_fixture.h"

namespace grabber {
namespace {

using grabber_testing::Folder;
using grabber_testing::GraphicsScreen;
using grabber_testing::PutPixel;
using grabber_testing::ReadBytes;
using grabber_testing::SnapshotOf;
using grabber_testing::WriteText;
namespace fs = std::filesystem;

enum class Entry : std::uint8_t { kFile, kFolder, kDanglingLink };

void Make(const Folder& folder, const std::string& name, Entry kind) {
  switch (kind) {
    case Entry::kFile:
      WriteText(folder / name, "earlier " + name);
      break;
    case Entry::kFolder:
      fs::create_directory(folder / name);
      break;
    case Entry::kDanglingLink:
      fs::create_symlink("nowhere", folder / name);
      break;
  }
}

// Each entry is still what it was: the same kind, a file byte for byte.
void ExpectUntouched(const Folder& folder, const std::string& name, Entry kind) {
  const fs::file_status status = fs::symlink_status(folder / name);
  switch (kind) {
    case Entry::kFile: {
      const std::string text = "earlier " + name;
      EXPECT_TRUE(fs::is_regular_file(status)) << name;
      EXPECT_EQ(ReadBytes(folder / name), std::vector<std::uint8_t>(text.begin(), text.end()))
          << name;
      break;
    }
    case Entry::kFolder:
      EXPECT_TRUE(fs::is_directory(status)) << name;
      break;
    case Entry::kDanglingLink:
      EXPECT_TRUE(fs::is_symlink(status)) << name;
      break;
  }
}

struct Numbering {
  const char* name;
  std::map<std::string, Entry> before;
  const char* written;
};

class GrabNumbering : public testing::TestWithParam<Numbering> {};

TEST_P(GrabNumbering, TakesTheNumberAfterTheHighestGrabNameAndReplacesNothing) {
  Folder folder;
  for (const auto& [name, kind] : GetParam().before) Make(folder, name, kind);
  Grabber grabber;
  EXPECT_EQ(grabber.Grab(SnapshotOf(GraphicsScreen()), folder.Descriptor()), kGrabbedTone);
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder / GetParam().written)));
  EXPECT_EQ(ReadBytes(folder / GetParam().written).size(), 128u + 1920u * 4u);
  for (const auto& [name, kind] : GetParam().before) ExpectUntouched(folder, name, kind);
  EXPECT_EQ(folder.Names().size(), GetParam().before.size() + 1) << "a temporary file stays";
}

INSTANTIATE_TEST_SUITE_P(
    Folders, GrabNumbering,
    testing::Values(
        Numbering{"Empty", {}, "pant1.PCX"},
        Numbering{"Earlier", {{"pant7.PCX", Entry::kFile}}, "pant8.PCX"},
        Numbering{"OtherCase", {{"PANT7.pcx", Entry::kFile}}, "pant8.PCX"},
        Numbering{"MixedCase", {{"Pant2.Pcx", Entry::kFile}}, "pant3.PCX"},
        Numbering{"LeadingZeros", {{"pant0007.PCX", Entry::kFile}}, "pant8.PCX"},
        Numbering{"NumbersNotLetters",
                  {{"pant9.PCX", Entry::kFile},
                   {"pant12.PCX", Entry::kFile},
                   {"pant3.PCX", Entry::kFile}},
                  "pant13.PCX"},
        Numbering{"NoGrabNames",
                  {{"pant.PCX", Entry::kFile},
                   {"pantx.PCX", Entry::kFile},
                   {"pant+4.PCX", Entry::kFile},
                   {"pant 4.PCX", Entry::kFile},
                   {"pant-4.PCX", Entry::kFile},
                   {"pant4.PCX.bak", Entry::kFile},
                   {"pant4.PCXX", Entry::kFile},
                   {"xpant9.PCX", Entry::kFile},
                   {"pant9.BMP", Entry::kFile},
                   {".pant9.PCX.1.0", Entry::kFile}},
                  "pant1.PCX"},
        Numbering{"AbsurdNumbers",
                  {{"pant99999999999999999999999.PCX", Entry::kFile},
                   {"pant1000000000.PCX", Entry::kFile}},
                  "pant1.PCX"},
        Numbering{"LargestNumber", {{"pant999999999.PCX", Entry::kFile}}, "pant1000000000.PCX"},
        Numbering{"FolderOfTheName", {{"pant5.PCX", Entry::kFolder}}, "pant6.PCX"},
        Numbering{"DanglingLinkOfTheName", {{"pant4.PCX", Entry::kDanglingLink}}, "pant5.PCX"}),
    [](const auto& info) { return std::string(info.param.name); });

// A new run counts from 1 again; its first grab must still go after the
// earlier run's and leave them as they were.
TEST(GrabNumbering, GrabberStartedAgainGoesOnAfterTheEarlierRun) {
  Folder folder;
  platform::Vga marked = GraphicsScreen();
  PutPixel(marked, 0, 0, 15);
  {
    Grabber first;
    first.Grab(SnapshotOf(marked), folder.Descriptor());
    first.Grab(SnapshotOf(marked), folder.Descriptor());
  }
  const std::vector<std::uint8_t> earlier = ReadBytes(folder / "pant2.PCX");
  Grabber second;
  EXPECT_EQ(second.Grab(SnapshotOf(GraphicsScreen()), folder.Descriptor()), kGrabbedTone);
  EXPECT_EQ(second.Count(), 1);
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"pant1.PCX", "pant2.PCX", "pant3.PCX"}));
  EXPECT_EQ(ReadBytes(folder / "pant2.PCX"), earlier);
  EXPECT_NE(ReadBytes(folder / "pant3.PCX"), earlier);
}

// A folder that may be written but not listed hides its grab names: the
// names found taken are skipped one by one. Run as another user when root,
// who could list it anyway.
TEST(GrabNumbering, TakenNamesOfAFolderThatCannotBeListedAreSkipped) {
  Folder folder;
  for (const char* name : {"pant1.PCX", "pant2.PCX", "pant3.PCX"}) Make(folder, name, Entry::kFile);
  chmod(folder.path().c_str(), 0333);
  const int descriptor = folder.Descriptor();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    try {
      const platform::VgaSnapshot screen = SnapshotOf(GraphicsScreen());
      if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
      if (HighestGrabNumber(descriptor) != 0) _exit(4);  // the folder could be listed
      Grabber grabber;
      _exit(grabber.Grab(screen, descriptor) == kGrabbedTone ? 0 : 5);
    } catch (...) {
    }
    _exit(6);
  }
  int status = 0;
  waitpid(child, &status, 0);
  chmod(folder.path().c_str(), 0755);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  EXPECT_EQ(folder.Names(),
            (std::vector<std::string>{"pant1.PCX", "pant2.PCX", "pant3.PCX", "pant4.PCX"}));
  for (const char* name : {"pant1.PCX", "pant2.PCX", "pant3.PCX"})
    ExpectUntouched(folder, name, Entry::kFile);
}

// Each way of giving the name, forced, also the fallbacks that only some
// file systems need, and the file without a name that is linked straight
// to it: a taken name (a file, a dangling link, which is not followed) is
// left as it is and the file stays to take a free one.
struct PlacingCase {
  const char* name;
  platform::TemporaryKind kind;
  platform::Placing first;
};

class PlacingWay : public testing::TestWithParam<PlacingCase> {};

TEST_P(PlacingWay, GivesAFreeNameAndRefusesATakenOne) {
  using platform::Placed;
  Folder folder;
  Make(folder, "taken.PCX", Entry::kFile);
  Make(folder, "link.PCX", Entry::kDanglingLink);
  platform::DosResult<platform::TemporaryFile> file =
      platform::TemporaryFile::Create(folder.Descriptor(), GetParam().kind);
  ASSERT_TRUE(file.Ok());
  ASSERT_EQ(write(file.value.Fd(), "new", 3), 3);
  EXPECT_EQ(file.value.PlaceWithoutReplacing("taken.PCX", GetParam().first), Placed::kTaken);
  EXPECT_EQ(file.value.PlaceWithoutReplacing("link.PCX", GetParam().first), Placed::kTaken);
  ExpectUntouched(folder, "taken.PCX", Entry::kFile);
  ExpectUntouched(folder, "link.PCX", Entry::kDanglingLink);
  EXPECT_FALSE(fs::exists(fs::symlink_status(folder / "nowhere")));
  EXPECT_EQ(file.value.PlaceWithoutReplacing("free.PCX", GetParam().first), Placed::kPlaced);
  file.value.Reset();
  EXPECT_EQ(ReadBytes(folder / "free.PCX"), (std::vector<std::uint8_t>{'n', 'e', 'w'}));
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"free.PCX", "link.PCX", "taken.PCX"}));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, PlacingWay,
    testing::Values(PlacingCase{"RenameNoReplace", platform::TemporaryKind::kNamed,
                                platform::Placing::kRenameNoReplace},
                    PlacingCase{"HardLink", platform::TemporaryKind::kNamed,
                                platform::Placing::kHardLink},
                    PlacingCase{"ReserveName", platform::TemporaryKind::kNamed,
                                platform::Placing::kReserveName},
                    PlacingCase{"Unnamed", platform::TemporaryKind::kUnnamedWhereOffered,
                                platform::Placing::kRenameNoReplace}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace grabber
