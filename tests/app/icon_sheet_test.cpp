#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <utility>
#include <vector>

#include "tests/support/scenario.h"

namespace {

using platform::Script;
using testing_support::IconSheetFile;
using testing_support::MakeMachine;
using testing_support::RunPintaveloz;
using testing_support::TempFolder;

// The header words of the record at `offset`: width - 1 and height - 1.
void SetClaim(std::vector<char>& bytes, std::size_t offset, int width, int height) {
  bytes[offset] = static_cast<char>((width - 1) & 0xFF);
  bytes[offset + 1] = static_cast<char>((width - 1) >> 8);
  bytes[offset + 2] = static_cast<char>((height - 1) & 0xFF);
  bytes[offset + 3] = static_cast<char>((height - 1) >> 8);
}

void WriteSheetOfSize(const std::filesystem::path& path, std::uintmax_t size) {
  std::filesystem::copy_file(testing_support::BuiltIconSheet(), path,
                             std::filesystem::copy_options::overwrite_existing);
  std::filesystem::resize_file(path, size);
}

// A short sheet stops the program with the run-time's 100 after graphics
// mode began; a longer one loads and its extra bytes are never read.
TEST(IconSheet, LengthDecidesWhetherTheProgramStarts) {
  struct Case {
    std::uintmax_t size;
    std::optional<int> exit_code;
  };
  const Case cases[] = {{30903, 100}, {30904, std::nullopt}, {40000, std::nullopt}, {0, 100}};
  for (const Case& c : cases) {
    TempFolder folder;
    WriteSheetOfSize(folder.path() / "iconos.pic", c.size);
    auto m = MakeMachine(Script().Move(300, 100), folder, {}, IconSheetFile::Absent);
    EXPECT_EQ(RunPintaveloz(*m), c.exit_code) << c.size;
    if (c.exit_code) {
      EXPECT_EQ(m->ErrorLines().size(), 1u) << c.size;
      EXPECT_FALSE(m->WindowOpen()) << "the report is read on the text screen";
    }
  }
}

// A sheet of the right length whose records claim other images than their
// icons is refused as a short one: larger than the record holds, or a size
// that fits the record but is not the icon's (an option icon drawn as one
// row across the canvas), or the whole file random bytes.
TEST(IconSheet, RecordsThatDescribeAnotherImageAreRefused) {
  struct Case {
    const char* what;
    void (*spoil)(std::vector<char>& bytes);
  };
  const Case cases[] = {
      {"first icon 285 rows high", [](std::vector<char>& b) { b[3] = 1; }},
      {"name plate wider than its record", [](std::vector<char>& b) { b[30904 - 5906 + 1] = 2; }},
      {"option icon one row as wide as its record allows",
       [](std::vector<char>& b) { SetClaim(b, 8930, 456, 1); }},
      {"last tool icon a column narrower",
       [](std::vector<char>& b) { SetClaim(b, 18 * 470, 28, 29); }},
      {"an arrow a row shorter", [](std::vector<char>& b) { SetClaim(b, 24374 + 3 * 78, 9, 8); }},
      {"name plate a row shorter", [](std::vector<char>& b) { SetClaim(b, 24998, 196, 58); }},
      {"random bytes",
       [](std::vector<char>& b) {
         std::uint32_t state = 12345;
         for (char& c : b) {
           state = state * 1103515245u + 12345u;
           c = static_cast<char>(state >> 24);
         }
       }},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    std::vector<char> bytes(30904);
    std::ifstream(testing_support::BuiltIconSheet(), std::ios::binary)
        .read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    c.spoil(bytes);
    std::ofstream(folder.path() / "iconos.pic", std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    auto m = MakeMachine(Script().Move(300, 100), folder, {}, IconSheetFile::Absent);
    EXPECT_EQ(RunPintaveloz(*m), 100) << c.what;
  }
}

TEST(IconSheet, MissingStopsWithTheDosErrorOfTheOpen) {
  TempFolder folder;
  auto m = MakeMachine(Script().Move(300, 100), folder, {}, IconSheetFile::Absent);
  EXPECT_EQ(RunPintaveloz(*m), 2);
  ASSERT_EQ(m->ErrorLines().size(), 1u);
  EXPECT_NE(m->ErrorLines()[0].find("iconos.pic"), std::string::npos);
}

// Started from another folder, the program finds the sheet beside itself.
TEST(IconSheet, FoundBesideTheProgram) {
  TempFolder folder;
  std::filesystem::create_directories(folder.path() / "bin");
  WriteSheetOfSize(folder.path() / "bin" / "iconos.pic", 30904);
  platform::ScriptedMachine::Options options;
  options.program_folder = "C:\\BIN\\";
  auto m = MakeMachine(Script().Move(300, 100), folder, options, IconSheetFile::Absent);
  EXPECT_EQ(RunPintaveloz(*m), std::nullopt);
  EXPECT_TRUE(m->WindowOpen());
}

// The places are tried in order: the current folder, beside the program,
// then an installed program's data folder, ..\SHARE\PINTAVELOZ\ next to
// the program's own folder. The first sheet found is the one read, so a
// short one there stops the program even when a good one lies further on.
TEST(IconSheet, PlacesAreTriedInOrder) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, std::uintmax_t>> sheets;  // path under C:, size
    std::optional<int> exit_code;
  };
  const Case cases[] = {
      {"installed data folder", {{"usr/share/pintaveloz/iconos.pic", 30904}}, std::nullopt},
      {"data folder in any case", {{"usr/share/pintaveloz/ICONOS.PIC", 30904}}, std::nullopt},
      {"beside the program before the data folder",
       {{"usr/bin/iconos.pic", 30903}, {"usr/share/pintaveloz/iconos.pic", 30904}},
       100},
      {"current folder before the data folder",
       {{"iconos.pic", 30903}, {"usr/share/pintaveloz/iconos.pic", 30904}},
       100},
      {"a data folder of another prefix is not looked at",
       {{"opt/share/pintaveloz/iconos.pic", 30904}},
       2},
      {"nor one inside the program's own folder",
       {{"usr/bin/share/pintaveloz/iconos.pic", 30904}},
       2},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    std::filesystem::create_directories(folder.path() / "usr" / "bin");
    for (const auto& [path, size] : c.sheets) {
      std::filesystem::create_directories((folder.path() / path).parent_path());
      WriteSheetOfSize(folder.path() / path, size);
    }
    platform::ScriptedMachine::Options options;
    options.program_folder = "C:\\USR\\BIN\\";
    auto m = MakeMachine(Script().Move(300, 100), folder, options, IconSheetFile::Absent);
    EXPECT_EQ(RunPintaveloz(*m), c.exit_code) << c.what;
  }
}

// The name is matched without regard to case, as DOS does.
TEST(IconSheet, FoundWhateverItsCase) {
  TempFolder folder;
  WriteSheetOfSize(folder.path() / "ICONOS.PIC", 30904);
  auto m = MakeMachine(Script().Move(300, 100), folder, {}, IconSheetFile::Absent);
  EXPECT_EQ(RunPintaveloz(*m), std::nullopt);
}

}  // namespace
