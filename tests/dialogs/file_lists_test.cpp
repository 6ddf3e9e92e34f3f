// What the file chooser lists, and in what order, for small folders of
// every kind of entry; the folder search delivers names before it reads
// their status, so these catch a name listed wrongly, out of order, or
// not at all.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/widgets/list_box.h"
#include "platform/dos/dos.h"
#include "tests/dialogs/chooser_run.h"

namespace chooser_testing {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

Names Items(const widgets::ListBox& list) {
  return {list.full_items.begin(), list.full_items.begin() + list.count};
}

struct Lists {
  Names files;
  Names directories;
};

Lists Filled(ChooserRun& run, const std::string& directory, const std::string& pattern) {
  dialogs::FileChooserFields fields;
  fields.directory.text = directory;
  fields.name.text = pattern;
  widgets::SetRegion(fields.files, 200, 230, 300, 300);
  widgets::SetRegion(fields.directories, 325, 230, 425, 300);
  dialogs::FillFileLists(run.app(), fields);
  return {Items(fields.files), Items(fields.directories)};
}

// n names made from a stem and a number, in the order of their numbers.
Names Numbered(const std::string& stem, int from, int count, const std::string& end) {
  Names names;
  for (int n = from; n < from + count; ++n) names.push_back(stem + std::to_string(n) + end);
  return names;
}

const Names kDrives = {"A:\\", "C:\\", "D:\\"};

Names Drives(const Names& folders) {
  Names entries = kDrives;
  entries.insert(entries.end(), folders.begin(), folders.end());
  return entries;
}

struct FolderCase {
  const char* what;
  // Made below C:\CASO\ : files, folders, links (name -> target).
  Names files;
  Names folders;
  std::vector<std::pair<std::string, std::string>> links;
  const char* pattern;
  Lists lists;
};

TEST(FileLists, HoldWhatTheFolderHoldsInDosOrder) {
  const FolderCase cases[] = {
      {"capitals order first, then the name as stored",
       {"b.pcx", "CASA.PCX", "a.pcx", "A.PCX", "\xc3\xb1u.pcx", "Zeta.PCX"},
       {},
       {},
       "*.PCX",
       {{"A.PCX", "a.pcx", "b.pcx", "CASA.PCX", "Zeta.PCX", "\xa4u.pcx"}, Drives({"..\\"})}},
      {"names the pattern does not match are left out, folders listed apart",
       {"NOTA.TXT", "LEEME", "FOTO.PCX", "FOTO.PCXX"},
       {"viejo.pcx", "SUB"},
       {},
       "*.PCX",
       {{"FOTO.PCX"}, Drives({"..\\", "SUB\\", "viejo.pcx\\"})}},
      {"hidden files and folders are listed",
       {".oculto.pcx", "VISIBLE.PCX"},
       {".config"},
       {},
       "*.PCX",
       {{".oculto.pcx", "VISIBLE.PCX"}, Drives({"..\\", ".config\\"})}},
      {"a link shows what it leads to; a dangling link is not listed",
       {"REAL.PCX"},
       {"DESTINO"},
       {{"ENLACE.PCX", "REAL.PCX"}, {"CARPETA", "DESTINO"}, {"ROTO.PCX", "NADA.PCX"}},
       "*.PCX",
       {{"ENLACE.PCX", "REAL.PCX"}, Drives({"..\\", "CARPETA\\", "DESTINO\\"})}},
      {"a name without wildcards lists that file only",
       {"casa.pcx", "CASAS.PCX"},
       {},
       {},
       "CASA.PCX",
       {{"casa.pcx"}, Drives({"..\\"})}},
      {"a full file list keeps the first 100 names",
       Numbered("F", 1000, 130, ".PCX"),
       {},
       {},
       "*.PCX",
       {Numbered("F", 1000, 100, ".PCX"), Drives({"..\\"})}},
  };
  for (const FolderCase& c : cases) {
    SCOPED_TRACE(c.what);
    ChooserRun run;
    run.Folder("CASO");
    for (const std::string& name : c.files) run.Touch("CASO/" + name);
    for (const std::string& name : c.folders) run.Folder("CASO/" + name);
    for (const auto& [name, target] : c.links) {
      fs::create_symlink(target, run.folder() / "CASO" / name);
    }
    run.Start();
    const Lists lists = Filled(run, "C:\\CASO\\", c.pattern);
    EXPECT_EQ(lists.files, c.lists.files);
    EXPECT_EQ(lists.directories, c.lists.directories);
  }
}

// The directory list also stops at 100 entries: the three drives, the
// parent entry and the first 96 folders.
TEST(FileLists, AFullDirectoryListKeepsItsFirstEntries) {
  ChooserRun run;
  for (const std::string& name : Numbered("D", 100, 120, "")) run.Folder("CASO/" + name);
  run.Start();
  const Lists lists = Filled(run, "C:\\CASO\\", "*.PCX");
  EXPECT_TRUE(lists.files.empty());
  Names expected = Drives({"..\\"});
  for (const std::string& name : Numbered("D", 100, 96, "\\")) expected.push_back(name);
  EXPECT_EQ(lists.directories, expected);
}

// A search reads an entry's status when it reaches it: one removed after
// find first is passed over, not delivered without its attributes, and one
// changed meanwhile is delivered as it is then.
TEST(FileLists, TheSearchDeliversEntriesAsTheyAreWhenItReachesThem) {
  ChooserRun run;
  run.Touch("CASO/A.PCX");
  run.Touch("CASO/B.PCX");
  run.Touch("CASO/C.PCX");
  run.Start();
  const platform::Dos& dos = run.app().machine.dos;
  platform::DirSearch search;
  ASSERT_EQ(dos.FindFirst("C:\\CASO\\*.PCX", 0, search), platform::DosError::kNone);
  EXPECT_EQ(search.Entry().name, "A.PCX");
  fs::remove(run.folder() / "CASO" / "B.PCX");
  {
    std::FILE* file = std::fopen((run.folder() / "CASO" / "C.PCX").c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs("12345", file);
    std::fclose(file);
  }
  chmod((run.folder() / "CASO" / "C.PCX").c_str(), 0444);
  ASSERT_EQ(dos.FindNext(search), platform::DosError::kNone);
  EXPECT_EQ(search.Entry(),
            (platform::DirEntry{"C.PCX", platform::kAttrArchive | platform::kAttrReadOnly, 5}));
  EXPECT_EQ(dos.FindNext(search), platform::DosError::kNoMoreFiles);

  // Names and kinds only: the same entries, no status read, so neither
  // the read-only bit nor the size.
  ASSERT_EQ(dos.FindFirst("C:\\CASO\\C.PCX", 0, search, platform::SearchDetail::kKinds),
            platform::DosError::kNone);
  EXPECT_EQ(search.Entry(), (platform::DirEntry{"C.PCX", platform::kAttrArchive, 0}));
}

}  // namespace
}  // namespace chooser_testing
