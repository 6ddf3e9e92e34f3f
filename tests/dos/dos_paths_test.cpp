#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/dos/dos_fixture.h"

namespace dos_test {
namespace {

using platform::DosError;

class DosPathsTest : public DosFixture {};

struct PathCase {
  std::string name;
  DosError error;
  const char* host_path;  // where the file lands, below the host folder
};

// Where each DOS name lands on the host, with C:\HOME\ANA current. Any row
// that lands elsewhere is a path that escaped or a lookup that went wrong.
TEST_F(DosPathsTest, MapsDosNamesToHostPaths) {
  host_.MakeFolder("c/home/ana");
  host_.MakeFolder("c/home/Pedro");
  host_.WriteFile("c/home/ana/nota.txt", "x");
  host_.WriteFile("secret/X.PCX", "secret");
  const PathCase kCases[] = {
      {"CASA.PCX", DosError::kNone, "c/home/ana/CASA.PCX"},
      {"casa2.pcx", DosError::kNone, "c/home/ana/casa2.pcx"},
      {".\\UNO.PCX", DosError::kNone, "c/home/ana/UNO.PCX"},
      {"..\\DOS.PCX", DosError::kNone, "c/home/DOS.PCX"},
      {"..\\..\\TRES.PCX", DosError::kNone, "c/TRES.PCX"},
      {"..\\..\\..\\..\\CUATRO.PCX", DosError::kNone, "c/CUATRO.PCX"},
      {"\\..\\CINCO.PCX", DosError::kNone, "c/CINCO.PCX"},
      {"C:\\HOME\\PEDRO\\SEIS.PCX", DosError::kNone, "c/home/Pedro/SEIS.PCX"},
      {"c:\\home\\pedro\\..\\ANA\\.\\SIETE.PCX", DosError::kNone, "c/home/ana/SIETE.PCX"},
      {"C:OCHO.PCX", DosError::kNone, "c/home/ana/OCHO.PCX"},
      {"C:\\NUEVE.PCX", DosError::kNone, "c/NUEVE.PCX"},
      {"D:DIEZ.PCX", DosError::kNone, "d/DIEZ.PCX"},
      {"d:\\..\\ONCE.PCX", DosError::kNone, "d/ONCE.PCX"},
      {"C:\\..\\SECRET\\X.PCX", DosError::kPathNotFound, nullptr},
      {"A:\\X.PCX", DosError::kInvalidDrive, nullptr},
      {"B:X.PCX", DosError::kInvalidDrive, nullptr},
      {"C:\\NADA\\X.PCX", DosError::kPathNotFound, nullptr},
      {"NOTA.TXT\\X.PCX", DosError::kPathNotFound, nullptr},
      {"*.PCX", DosError::kPathNotFound, nullptr},
      {"H?ME\\X.PCX", DosError::kPathNotFound, nullptr},
      {"C:/tmp/X.PCX", DosError::kPathNotFound, nullptr},
      {"..\\/X.PCX", DosError::kPathNotFound, nullptr},
      {std::string("X\0Y.PCX", 7), DosError::kPathNotFound, nullptr},
      {"X\nY.PCX", DosError::kPathNotFound, nullptr},
      {"C:\\HOME\\\\X.PCX", DosError::kPathNotFound, nullptr},
      {"C:\\HOME\\", DosError::kPathNotFound, nullptr},
      {"..", DosError::kPathNotFound, nullptr},
      {"", DosError::kPathNotFound, nullptr},
      {"1:X.PCX", DosError::kPathNotFound, nullptr},
      {"C:X:Y.PCX", DosError::kPathNotFound, nullptr},
  };
  auto dos = MakeDos("home/ana");
  for (const PathCase& c : kCases) {
    EXPECT_EQ(Save(*dos, c.name, "dibujo"), c.error) << c.name;
    if (c.host_path != nullptr) {
      EXPECT_EQ(host_.ReadFile(c.host_path), "dibujo") << c.name;
    }
  }
  EXPECT_EQ(host_.ReadFile("secret/X.PCX"), "secret");
  EXPECT_EQ(host_.Names("secret"), std::vector<std::string>{"X.PCX"});
}

TEST_F(DosPathsTest, DriveFolderThatIsMissingIsNotReady) {
  platform::DosSetup setup;
  setup.drives.SetDrive('C', host_.path().string());
  setup.drives.SetDrive('A', host_.PathOf("floppy"));
  platform::Dos dos(std::move(setup), printer_);
  EXPECT_EQ(Save(dos, "A:\\X.PCX", "x"), DosError::kDriveNotReady);
  EXPECT_FALSE(host_.Exists("floppy"));
}

TEST_F(DosPathsTest, CurrentDirectoryIsShownInFullAndInCapitals) {
  host_.MakeFolder("c/home/ana/dibujos");
  host_.MakeFolder("c/home/ni\xC3\xB1os");
  const struct {
    const char* current;
    const char* shown;
  } kCases[] = {
      {"", "C:\\"},
      {"home/ana/dibujos", "C:\\HOME\\ANA\\DIBUJOS\\"},
      {"/home/ana/", "C:\\HOME\\ANA\\"},
      {"home/ni\xC3\xB1os", "C:\\HOME\\NI\xA5OS\\"},  // ñ in capitals: Ñ
      {"home/../../home", "C:\\HOME\\"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(MakeDos(c.current)->CurrentDirectory(), c.shown) << c.current;
  }
  EXPECT_EQ(MakeDos()->CurrentDrive(), 'C');
}

// A working directory that code page 437 cannot spell still works for
// names without a folder; only its shown form has stand-ins.
TEST_F(DosPathsTest, CurrentDirectoryOutsideCp437StillHoldsRelativeNames) {
  host_.MakeFolder("c/home/\xE6\x97\xA5\xE6\x9C\xAC");  // 日本
  auto dos = MakeDos("home/\xE6\x97\xA5\xE6\x9C\xAC");
  EXPECT_EQ(dos->CurrentDirectory(), "C:\\HOME\\__\\");
  EXPECT_EQ(Save(*dos, "pant1.PCX", "grab"), DosError::kNone);
  EXPECT_EQ(host_.ReadFile("c/home/\xE6\x97\xA5\xE6\x9C\xAC/pant1.PCX"), "grab");
  EXPECT_EQ(Load(*dos, "PANT1.PCX"), "grab");
}

// A host path named on the command line becomes the DOS name of the drive
// whose folder holds it; what no drive holds, or code page 437 cannot
// spell, has none.
TEST_F(DosPathsTest, HostPathsGetTheirDosNames) {
  auto dos = MakeDos();
  const std::string c = host_.PathOf("c");
  const std::string d = host_.PathOf("d");
  struct Case {
    std::string host;
    std::optional<std::string> name;
  };
  const Case cases[] = {
      {c + "/casa.pcx", "C:\\casa.pcx"},
      {c + "/dibujos/ni\xC3\xB1os/casa.pcx", "C:\\dibujos\\ni\xA4os\\casa.pcx"},  // ñ
      {c + "/dibujos/../casa.pcx", "C:\\casa.pcx"},
      {c + "//dibujos/./casa.pcx", "C:\\dibujos\\casa.pcx"},
      {d + "/casa.pcx", "D:\\casa.pcx"},
      {host_.PathOf("secret") + "/casa.pcx", std::nullopt},
      {c + "/\xE6\x97\xA5.pcx", std::nullopt},  // 日
  };
  for (const Case& k : cases) EXPECT_EQ(dos->NameOfHostPath(k.host), k.name) << k.host;
}

}  // namespace
}  // namespace dos_test
