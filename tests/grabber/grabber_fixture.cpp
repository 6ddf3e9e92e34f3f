/*
 * Supplies the surroundings the grabber tests run in: a folder that deletes itself, a runtime
 * directory of the test's own, a forked daemon, and helpers that draw on a VGA and snapshot it.
 * The objects restore or remove in their destructors what their constructors set up, so
 * declaration order matters. The private runtime has to exist before the daemon, because the fork
 * copies the environment and the daemon installs its vector there.
 */
#include "tests/grabber/grabber_fixture.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "grabber/daemon.h"
#include "platform/planar.h"
#include "platform/print_screen_handler.h"

namespace grabber_testing {

Folder::Folder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "capturix-test-XXXXXX").string();
  // mkdtemp overwrites the six X's in place, so afterwards the pattern holds the real name.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
  path_ = pattern;
}

Folder::~Folder() {
  if (descriptor_ >= 0) close(descriptor_);
  std::error_code error;
  // A test may have taken the write permission of a folder inside.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    // Changing permissions follows a link, so links are skipped to keep targets outside the folder
    // as they are.
    if (it->is_directory() && !it->is_symlink())
      std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, error);
  }
  std::filesystem::remove_all(path_, error);
}

int Folder::Descriptor() {
  // Opened on the first call and kept until the destructor closes it, so callers must not close
  // it. O_PATH needs no read permission on the folder itself, so a folder of mode 0333 can be
  // opened too.
  if (descriptor_ < 0) descriptor_ = open(path_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  return descriptor_;
}

std::vector<std::string> Folder::Names() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(path_))
    names.push_back(entry.path().filename().string());
  // Directory order is unspecified; sorting makes lists comparable. The order is by character:
  // pant10 comes before pant2.
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // A file that cannot be opened gives an empty vector, not an exception.
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void WriteText(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

PrivateRuntime::PrivateRuntime() {
  if (const char* previous = std::getenv("XDG_RUNTIME_DIR")) {
    previous_ = previous;
    had_previous_ = true;
  }
  setenv("XDG_RUNTIME_DIR", folder_.path().c_str(), 1);
}

PrivateRuntime::~PrivateRuntime() {
  if (had_previous_)
    setenv("XDG_RUNTIME_DIR", previous_.c_str(), 1);
  else
    unsetenv("XDG_RUNTIME_DIR");
}

TestDaemon::TestDaemon() {
  int ready[2];
  if (pipe2(ready, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
  const pid_t parent = getpid();
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("no fork");
  if (pid_ == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // A parent that died before the prctl call sends no signal, so the changed parent id is what
    // reveals it.
    if (getppid() != parent) _exit(2);
    close(ready[0]);
    platform::PrintScreenVector::Fault fault{};
    auto vector = platform::PrintScreenVector::Install(fault);
    if (!vector) _exit(1);
    const char byte = 1;
    if (write(ready[1], &byte, 1) != 1) _exit(1);
    close(ready[1]);
    // A child never returns into the test runner.
    try {
      grabber::GrabberDaemon daemon(std::move(*vector));
      daemon.Run();
    } catch (...) {
    }
    _exit(0);
  }
  // With the parent's copy of the write end closed, a child that exits without writing makes the
  // read return 0 instead of blocking.
  close(ready[1]);
  char byte = 0;
  const bool installed = read(ready[0], &byte, 1) == 1;
  close(ready[0]);
  if (!installed) throw std::runtime_error("the daemon did not install its vector");
}

TestDaemon::~TestDaemon() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
}

bool TestDaemon::Alive() const {
  int status = 0;
  return waitpid(pid_, &status, WNOHANG) == 0;
}

bool WaitForEnd(pid_t pid, int most_ms) {
  const int descriptor = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  if (descriptor < 0) return true;  // already gone and reaped
  // A pidfd becomes readable when its process ends, so poll serves as a wait with a time limit.
  pollfd entry{descriptor, POLLIN, 0};
  const bool ended = poll(&entry, 1, most_ms) == 1;
  close(descriptor);
  if (ended) waitpid(pid, nullptr, WNOHANG);
  return ended;
}

platform::Vga GraphicsScreen() {
  platform::Vga vga;
  vga.SetMode(platform::kGraphicsMode);
  return vga;
}

platform::VgaSnapshot SnapshotOf(const platform::Vga& vga) {
  const platform::UniqueFd fd = platform::MakeVgaSnapshot(vga);
  platform::VgaSnapshot snapshot;
  if (!fd.Valid() ||
      platform::ReadVgaSnapshot(fd.Get(), snapshot) != platform::SnapshotFault::kNone)
    throw std::runtime_error("no snapshot");
  return snapshot;
}

void PutPixel(platform::Vga& vga, int x, int y, int colour) {
  platform::SetPlanarPixel(platform::PlanesOf(vga), x, y, colour);
}

}  // namespace grabber_testing
