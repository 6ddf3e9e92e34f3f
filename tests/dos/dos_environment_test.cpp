/*
 * Checks how the drive table and the DOS layer take their settings from the host process. Each
 * test sets or clears drive variables through ScopedEnv before calling FromEnvironment, since the
 * variables must be in place when it reads them. Drive C: is the host's root folder, while A: and
 * D: exist only if their variables name a folder.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "platform/dos/dos.h"
#include "platform/dos/dos_attributes.h"
#include "platform/printer/recording_printer.h"
#include "tests/support/temp_folder.h"

namespace dos_test {

using testing_support::TempFolder;
namespace {

using namespace platform;

// Restores the variable a test changes.
class ScopedEnv {
 public:
  // A null value removes the variable. The old value is copied at once, because the pointer from
  // getenv may not survive the setenv below.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_.empty()) {
      unsetenv(name_);
    } else {
      setenv(name_, old_.c_str(), 1);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
  const char* name_;
  std::string old_;
};

TEST(DosEnvironmentTest, DrivesAndCurrentDirectoryComeFromTheHost) {
  TempFolder floppy;
  floppy.WriteFile("DISCO.PCX", "x");
  ScopedEnv a("PINTAVELOZ_A", floppy.path().c_str());
  // Cleared so that a value in the tester's own environment cannot make D: appear.
  ScopedEnv d("PINTAVELOZ_D", nullptr);
  RecordingPrinter printer;
  Dos dos = Dos::FromEnvironment(printer);

  char working_directory[PATH_MAX];
  ASSERT_NE(getcwd(working_directory, sizeof working_directory), nullptr);
  std::string expected = "C:";
  for (const char* c = working_directory; *c != '\0'; ++c) {
    expected += *c == '/' ? '\\' : static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
  }
  if (expected.back() != '\\') expected += '\\';
  EXPECT_EQ(dos.CurrentDirectory(), expected);

  DirSearch search;
  ASSERT_EQ(dos.FindFirst("A:\\*.PCX", 0, search), DosError::kNone);
  EXPECT_EQ(search.Entry().name, "DISCO.PCX");
  EXPECT_EQ(dos.FindFirst("D:\\*.*", kAttrEvery, search), DosError::kInvalidDrive);
  EXPECT_EQ(dos.GetAttributes("C:\\").error, DosError::kPathNotFound);
}

TEST(DosEnvironmentTest, EmptyVariableLeavesTheDriveAbsent) {
  ScopedEnv a("PINTAVELOZ_A", "");
  const DriveTable drives = DriveTable::FromEnvironment();
  EXPECT_EQ(drives.HostFolder('A'), nullptr);
  // Either case of the letter finds the drive.
  ASSERT_NE(drives.HostFolder('c'), nullptr);
  EXPECT_EQ(*drives.HostFolder('C'), "/");
}

}  // namespace
}  // namespace dos_test
