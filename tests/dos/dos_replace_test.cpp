#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/dos/replacing_file.h"
#include "tests/dos/dos_fixture.h"

namespace dos_test {
namespace {

using namespace platform;
namespace fs = std::filesystem;
using Names = std::vector<std::string>;

struct Link {
  const char* path;  // below the host folder
  std::string leads_to;
};

class DosReplaceTest : public DosFixture {
 protected:
  // Empties the drives' folders for the next case of a table.
  void Clear() {
    fs::remove_all(host_.PathOf("c"));
    fs::remove_all(host_.PathOf("d"));
    host_.MakeFolder("c");
    host_.MakeFolder("d");
  }
  void MakeLinks(const std::vector<Link>& links) {
    for (const Link& link : links) fs::create_symlink(link.leads_to, host_.PathOf(link.path));
  }
  void ExpectLinksKept(const std::vector<Link>& links) {
    for (const Link& link : links) {
      ASSERT_TRUE(fs::is_symlink(host_.PathOf(link.path))) << link.path << " is no longer a link";
      EXPECT_EQ(fs::read_symlink(host_.PathOf(link.path)).string(), link.leads_to) << link.path;
    }
  }
  ino_t Inode(std::string_view relative) {
    struct stat status {};
    lstat(host_.PathOf(relative).c_str(), &status);
    return status.st_ino;
  }
  // The names of every folder a test uses, so that a stray temporary shows.
  Names AllNames() {
    Names all;
    for (const char* folder : {"c", "c/dib", "d", "d/otra"}) {
      if (!host_.Exists(folder)) continue;
      for (const std::string& name : host_.Names(folder)) all.push_back(folder + ("/" + name));
    }
    return all;
  }
};

// Replacing the link itself would leave the picture where the name leads
// unchanged and turn the link into a copy; the link must stay and the
// file it leads to take the new picture. A failed save first must leave
// that file byte for byte (a dangling link: no file made).
TEST_F(DosReplaceTest, SaveThroughSymbolicLinksWritesWhereTheyLead) {
  const struct {
    const char* what;
    std::vector<Link> links;
    const char* target;
    bool target_exists;
  } kCases[] = {
      {"relative link in the same folder", {{"c/casa.pcx", "real.pcx"}}, "c/real.pcx", true},
      {"relative link into another folder",
       {{"c/dib/casa.pcx", "../../d/otra/real.pcx"}},
       "d/otra/real.pcx",
       true},
      {"absolute link", {{"c/casa.pcx", host_.PathOf("d/real.pcx")}}, "d/real.pcx", true},
      {"chain of relative and absolute links",
       {{"c/casa.pcx", "dib/uno.pcx"},
        {"c/dib/uno.pcx", host_.PathOf("d/dos.pcx")},
        {"d/dos.pcx", "otra/real.pcx"}},
       "d/otra/real.pcx",
       true},
      {"dangling link: the file it names is made",
       {{"c/casa.pcx", "../d/real.pcx"}},
       "d/real.pcx",
       false},
  };
  const std::string old_picture("\x0A\x05\x01\x01\x00\xFF\xC1\xC0", 8);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Clear();
    host_.MakeFolder("c/dib");
    host_.MakeFolder("d/otra");
    if (c.target_exists) {
      host_.WriteFile(c.target, old_picture);
      chmod(host_.PathOf(c.target).c_str(), 0640);
    }
    MakeLinks(c.links);
    const Names names = AllNames();
    const std::string name =
        fs::path(c.links[0].path).parent_path() == "c/dib" ? "C:\\DIB\\CASA.PCX" : "C:\\CASA.PCX";

    auto full = MakeDos("", DiskSpace(4));
    EXPECT_EQ(Save(*full, name, "nuevo contenido"), DosError::kWriteFault);
    ExpectLinksKept(c.links);
    EXPECT_EQ(host_.Exists(c.target), c.target_exists);
    if (c.target_exists) {
      EXPECT_EQ(host_.ReadFile(c.target), old_picture);
    }
    EXPECT_EQ(AllNames(), names);

    auto dos = MakeDos();
    ASSERT_EQ(Save(*dos, name, "nuevo contenido"), DosError::kNone);
    ExpectLinksKept(c.links);
    EXPECT_EQ(host_.ReadFile(c.target), "nuevo contenido");
    EXPECT_EQ(Load(*dos, name), "nuevo contenido");
    if (c.target_exists) {
      EXPECT_EQ(host_.Mode(c.target), 0640u);
    }
    Names expected = names;
    if (!c.target_exists) expected.push_back(c.target);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(AllNames(), expected);
  }
}

TEST_F(DosReplaceTest, LinksThatLeadToNoFileAreRefused) {
  host_.MakeFolder("c/carpeta");
  MakeLinks({{"c/carpeta.pcx", "carpeta"},
             {"c/vuelta1.pcx", "vuelta2.pcx"},
             {"c/vuelta2.pcx", "vuelta1.pcx"},
             {"c/perdido.pcx", "nada/real.pcx"}});
  auto dos = MakeDos();
  const struct {
    const char* name;
    DosError error;
  } kCases[] = {
      {"CARPETA.PCX", DosError::kAccessDenied},
      {"VUELTA1.PCX", DosError::kPathNotFound},
      {"PERDIDO.PCX", DosError::kPathNotFound},  // its folder does not exist
  };
  for (const auto& c : kCases) EXPECT_EQ(dos->Create(c.name).error, c.error) << c.name;
  EXPECT_EQ(host_.Names("c"),
            (Names{"carpeta", "carpeta.pcx", "perdido.pcx", "vuelta1.pcx", "vuelta2.pcx"}));
}

// A rename would give one name the new picture and leave the other names
// with the old one. Every name must show the new picture, through the same
// file; a fault, also one in the middle of writing the file over, must
// leave the old picture byte for byte under every name.
TEST_F(DosReplaceTest, SaveOverAHardLinkKeepsTheNamesTogether) {
  const std::string old_picture("viejo\0contenido", 15);
  const std::string longer = "nuevo contenido, mas largo que el viejo";
  const std::string shorter = "nuevo";
  const struct {
    const char* what;
    std::string old_picture;
    std::string new_picture;
    std::optional<std::uint64_t> free_bytes;
    bool saved;
  } kCases[] = {
      {"growing", old_picture, longer, std::nullopt, true},
      {"shrinking", old_picture, shorter, std::nullopt, true},
      {"full disk while preparing", old_picture, longer, 4, false},
      {"full disk while writing over, growing", old_picture, longer, longer.size() + 20, false},
      {"full disk while writing over, shrinking", std::string(100, '\xC1'), "nuevo contenido",
       15 + 3, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Clear();
    host_.WriteFile("c/casa.pcx", c.old_picture);
    chmod(host_.PathOf("c/casa.pcx").c_str(), 0604);
    host_.MakeFolder("d/otra");
    fs::create_hard_link(host_.PathOf("c/casa.pcx"), host_.PathOf("d/otra/casa.pcx"));
    MakeLinks({{"c/enlace.pcx", "casa.pcx"}});
    const ino_t inode = Inode("c/casa.pcx");
    const Names names = AllNames();

    for (const char* name : {"CASA.PCX", "ENLACE.PCX"}) {
      auto dos = MakeDos("", c.free_bytes ? DiskSpace(*c.free_bytes) : DiskSpace());
      EXPECT_EQ(Save(*dos, name, c.new_picture), c.saved ? DosError::kNone : DosError::kWriteFault)
          << name;
      const std::string& expected = c.saved ? c.new_picture : c.old_picture;
      EXPECT_EQ(host_.ReadFile("c/casa.pcx"), expected) << name;
      EXPECT_EQ(host_.ReadFile("d/otra/casa.pcx"), expected) << name;
      EXPECT_EQ(Inode("c/casa.pcx"), inode) << name;
      EXPECT_EQ(Inode("d/otra/casa.pcx"), inode) << name;
      EXPECT_EQ(host_.Mode("c/casa.pcx"), 0604u) << name;
      EXPECT_EQ(AllNames(), names) << name;
      ExpectLinksKept({{"c/enlace.pcx", "casa.pcx"}});
    }
  }
}

// A save in a child process that has written part of the file and waits,
// to be killed there as the system kills a program.
class StoppedSave {
 public:
  StoppedSave(const std::string& folder, const std::string& name, TemporaryKind kind) {
    int ready[2];
    if (pipe(ready) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(ready[0]);
      DiskSpace space;
      auto file = ReplacingFile::Begin(folder, name, kind);
      const auto half = Bytes("la mitad del dibujo nuevo");
      if (!file.Ok() || !file.value.Write(half, space).Ok()) _exit(1);
      if (write(ready[1], "x", 1) != 1) _exit(1);
      while (true) pause();
    }
    close(ready[1]);
    char byte = 0;
    started_ = pid_ > 0 && read(ready[0], &byte, 1) == 1;
    close(ready[0]);
  }
  ~StoppedSave() { Kill(); }
  bool Started() const { return started_; }
  pid_t Pid() const { return pid_; }
  void Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  bool started_ = false;
};

bool UnnamedFilesOffered(const std::string& folder) {
  UniqueFd fd(open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
  return fd.Valid();
}

Names Temporaries(const Names& names) {
  Names found;
  for (const std::string& name : names) {
    if (name.starts_with(".pintaveloz-")) found.push_back(name);
  }
  return found;
}

// A save killed in mid-write must leave no hidden temporary of the size
// of a picture for good: with an unnamed temporary none ever has a name,
// nor does the copy prepared for a hard-linked file.
TEST_F(DosReplaceTest, KilledSaveLeavesNoName) {
  const struct {
    const char* what;
    TemporaryKind kind;
    bool hard_linked;
  } kCases[] = {
      {"unnamed temporary", TemporaryKind::kUnnamedWhereOffered, false},
      {"unnamed temporary, hard-linked file", TemporaryKind::kUnnamedWhereOffered, true},
      {"named temporary, hard-linked file", TemporaryKind::kNamed, true},
  };
  const bool unnamed_offered = UnnamedFilesOffered(host_.PathOf(""));
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // Where the file system offers none, the named rows stand alone.
    if (c.kind == TemporaryKind::kUnnamedWhereOffered && !unnamed_offered) continue;
    Clear();
    host_.WriteFile("c/casa.pcx", "viejo");
    if (c.hard_linked) fs::create_hard_link(host_.PathOf("c/casa.pcx"), host_.PathOf("c/otro.pcx"));
    const Names names = host_.Names("c");
    StoppedSave save(host_.PathOf("c"), "casa.pcx", c.kind);
    ASSERT_TRUE(save.Started());
    EXPECT_EQ(host_.Names("c"), names) << "while the save runs";
    save.Kill();
    EXPECT_EQ(host_.Names("c"), names);
    EXPECT_EQ(host_.ReadFile("c/casa.pcx"), "viejo");
  }
}

// Where a named temporary is all there is, the next save into the folder
// removes the one a killed save left, but never one a running save is
// writing, nor anything not surely a left-over of ours.
TEST_F(DosReplaceTest, NextSaveRemovesOnlyStaleTemporaries) {
  host_.WriteFile("c/casa.pcx", "viejo");
  auto dos = MakeDos();
  const std::string folder = host_.PathOf("c");

  StoppedSave killed(folder, "casa.pcx", TemporaryKind::kNamed);
  ASSERT_TRUE(killed.Started());
  const pid_t dead = killed.Pid();
  killed.Kill();
  const Names stale = Temporaries(host_.Names("c"));
  ASSERT_EQ(stale.size(), 1u);
  EXPECT_TRUE(stale[0].starts_with(".pintaveloz-" + std::to_string(dead) + "-")) << stale[0];

  // Not ours: a name of another form, a link, another user's file.
  const std::string dead_name = ".pintaveloz-" + std::to_string(dead) + "-0000000";
  Names foreign = {".pintaveloz-1a2b3c4d.tmp", dead_name + "1.tmp"};
  host_.WriteFile("c/.pintaveloz-1a2b3c4d.tmp", "x");
  fs::create_symlink("casa.pcx", host_.PathOf("c/" + foreign[1]));
  if (geteuid() == 0) {
    foreign.push_back(dead_name + "2.tmp");
    host_.WriteFile("c/" + foreign.back(), "x");
    ASSERT_EQ(chown(host_.PathOf("c/" + foreign.back()).c_str(), 4321, 4321), 0);
  }
  std::sort(foreign.begin(), foreign.end());

  StoppedSave running(folder, "casa.pcx", TemporaryKind::kNamed);
  ASSERT_TRUE(running.Started());
  Names live = Temporaries(host_.Names("c"));
  std::erase(live, stale[0]);
  for (const std::string& name : foreign) std::erase(live, name);
  ASSERT_EQ(live.size(), 1u);
  // A running save's temporary in the moment before it takes its lock.
  live.push_back(".pintaveloz-" + std::to_string(running.Pid()) + "-00000003.tmp");
  host_.WriteFile("c/" + live.back(), "x");
  // A writer whose process id the name does not show, as from another pid
  // namespace, but which holds its lock.
  live.push_back(dead_name + "4.tmp");
  host_.WriteFile("c/" + live.back(), "x");
  UniqueFd lock(open(host_.PathOf("c/" + live.back()).c_str(), O_RDONLY));
  ASSERT_EQ(flock(lock.Get(), LOCK_EX), 0);

  ASSERT_EQ(Save(*dos, "CASA.PCX", "nuevo"), DosError::kNone);
  Names expected = foreign;
  expected.insert(expected.end(), live.begin(), live.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Temporaries(host_.Names("c")), expected);

  running.Kill();
  lock.Reset();
  ASSERT_EQ(Save(*dos, "CASA.PCX", "nuevo otra vez"), DosError::kNone);
  EXPECT_EQ(Temporaries(host_.Names("c")), foreign);
  EXPECT_EQ(host_.ReadFile("c/casa.pcx"), "nuevo otra vez");
}

// The name a save gives its temporary on the way into place is the same
// kind a killed save leaves, and so taken away the same way.
TEST_F(DosReplaceTest, NamedTemporaryIsPlacedAndLeavesNothing) {
  host_.WriteFile("c/casa.pcx", "viejo");
  chmod(host_.PathOf("c/casa.pcx").c_str(), 0640);
  DiskSpace space;
  auto file = ReplacingFile::Begin(host_.PathOf("c"), "casa.pcx", TemporaryKind::kNamed);
  ASSERT_TRUE(file.Ok());
  EXPECT_EQ(Temporaries(host_.Names("c")).size(), 1u);
  ASSERT_TRUE(file.value.Write(Bytes("nuevo"), space).Ok());
  ASSERT_EQ(file.value.Commit(space), DosError::kNone);
  EXPECT_EQ(host_.Names("c"), Names{"casa.pcx"});
  EXPECT_EQ(host_.ReadFile("c/casa.pcx"), "nuevo");
  EXPECT_EQ(host_.Mode("c/casa.pcx"), 0640u);
}

// The rescue copy's message names the host path, which the DOS form of a
// folder ("a|b" as A_B) does not reach.
TEST_F(DosReplaceTest, HostPathOfADosName) {
  host_.MakeFolder("c/a|b");
  host_.WriteFile("c/a|b/Casa.pcx", "x");
  auto dos = MakeDos("a|b");
  const struct {
    const char* name;
    const char* path;  // below the host folder; nullptr for an error
    DosError error;
  } kCases[] = {
      {"CASA.PCX", "c/a|b/Casa.pcx", DosError::kNone},
      {"NUEVO.PCX", "c/a|b/NUEVO.PCX", DosError::kNone},
      {"..\\OTRO.PCX", "c/OTRO.PCX", DosError::kNone},
      {"C:\\NADA\\CASA.PCX", nullptr, DosError::kPathNotFound},
      {"*.PCX", nullptr, DosError::kPathNotFound},
      {"A:CASA.PCX", nullptr, DosError::kInvalidDrive},
  };
  for (const auto& c : kCases) {
    const auto result = dos->HostPath(c.name);
    EXPECT_EQ(result.error, c.error) << c.name;
    if (c.path) {
      EXPECT_EQ(result.value, host_.PathOf(c.path)) << c.name;
    }
  }
}

}  // namespace
}  // namespace dos_test
