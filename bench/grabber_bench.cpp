// CAPTURIX as the user runs it: the real daemon in a private
// XDG_RUNTIME_DIR, a grab from the key to the file closed (the machine's
// whole INT 5 without the tone), the daemon's resident memory and its CPU
// time while nobody presses the key.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "bench/bench_check.h"
#include "platform/print_screen.h"
#include "platform/vga.h"

namespace {

// Drops every tone, so the time a tone would last stays out of the measured grab.
class SilentSpeaker final : public platform::Speaker {
 public:
  void Tone(int, int) override {}
};

// The pid stays 0 until StartCapturix has read it from the daemon's link, and StopCapturix relies
// on that.
struct Resident {
  std::filesystem::path runtime;
  std::filesystem::path pictures;
  pid_t daemon = 0;
};
Resident resident;

bool StartCapturix() {
  // Found from the running executable, not the working directory: /b/bench/x leads to
  // /b/program/capturix.
  const std::filesystem::path program =
      std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "program" /
      "capturix";
  std::string pattern = (std::filesystem::temp_directory_path() / "capturix-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return false;
  resident.runtime = pattern;
  resident.pictures = resident.runtime / "pictures";
  std::filesystem::create_directory(resident.pictures);
  // Set before the fork so that the child inherits it.
  setenv("XDG_RUNTIME_DIR", resident.runtime.c_str(), 1);
  const pid_t child = fork();
  if (child == 0) {
    // The benchmark's report goes to standard output, so the program's own messages are kept out
    // of it.
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    execl(program.c_str(), "capturix", static_cast<char*>(nullptr));
    // Reached only when execl fails; _exit ends the child without running the parent's exit
    // handlers or flushing its copied buffers.
    _exit(127);
  }
  int status = 0;
  // The launched process has to end before the link is read. Its status is not examined: the link
  // decides whether the start succeeded.
  waitpid(child, &status, 0);
  std::error_code error;
  const auto target = std::filesystem::read_symlink(
      resident.runtime / platform::kVectorFolderName / platform::kVectorName, error);
  if (error) return false;
  // The pid follows the first eight characters of the link's target.
  resident.daemon = static_cast<pid_t>(std::stoi(target.string().substr(8)));
  return true;
}

// Also runs after a failed start, when the pid may still be 0; kill with 0 would signal this
// process's whole group.
void StopCapturix() {
  if (resident.daemon > 0) kill(resident.daemon, SIGTERM);
  std::error_code error;
  std::filesystem::remove_all(resident.runtime, error);
}

// A busy screen: every byte of every plane different from its neighbours
// now and then, so runs and single bytes mix.
platform::Vga BusyScreen() {
  platform::Vga vga;
  vga.SetMode(platform::kGraphicsMode);
  for (int k = 0; k < platform::kPlaneCount; ++k) {
    std::uint8_t* plane = vga.PlaneData(k);
    // Stretches of 97 changing bytes alternate with 194 zeros, shifted from plane to plane: plane
    // 0 starts with changing bytes, plane 1 has its first at byte 194, with the value 11.
    for (int i = 0; i < platform::kPlaneBytes; ++i)
      plane[i] = (i / 97 + k) % 3 == 0 ? static_cast<std::uint8_t>(i * 37 + k) : 0;
  }
  return vga;
}

void BM_GrabFromKeyToFileClosed(benchmark::State& state) {
  const platform::Vga vga = BusyScreen();
  const int directory = open(resident.pictures.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  SilentSpeaker speaker;
  {
    // The one file of a grab, read back, holds the screen.
    const bool answered = platform::RaisePrintScreen(vga, directory, speaker) ==
                          platform::PrintScreenResult::kAnswered;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(resident.pictures))
      files.push_back(entry.path());
    bench_check::Mismatch mismatch;
    if (!answered) {
      mismatch = "the grab got no answer";
    } else if (files.size() != 1) {
      mismatch = "a grab left " + std::to_string(files.size()) + " files";
    } else {
      mismatch = bench_check::ComparePcxFile(
          files[0].filename().string(), bench_check::FileBytes(files[0]), platform::PlanesOf(vga));
    }
    // Removed whether or not the check passes, so the timed grabs start with an empty folder.
    for (const auto& file : files) std::filesystem::remove(file);
    if (!bench_check::Passed(state, mismatch)) {
      close(directory);
      return;
    }
  }
  for (auto _ : state) {
    if (platform::RaisePrintScreen(vga, directory, speaker) !=
        platform::PrintScreenResult::kAnswered) {
      bench_check::Fail(state, "the grab got no answer");
      // Leaves the loop instead of returning, so the directory is still closed below.
      break;
    }
    // Deleting the picture is not part of a grab, so the clock stands still meanwhile.
    state.PauseTiming();
    for (const auto& entry : std::filesystem::directory_iterator(resident.pictures))
      std::filesystem::remove(entry.path());
    state.ResumeTiming();
  }
  close(directory);
}
BENCHMARK(BM_GrabFromKeyToFileClosed)->Unit(benchmark::kMillisecond);

// Resident memory after the grabs above, and CPU time over a second idle:
// figures of the daemon, with no result of its work to check.
void BM_DaemonIdle(benchmark::State& state) {
  auto cpu_ticks = [] {
    std::ifstream in("/proc/" + std::to_string(resident.daemon) + "/stat");
    std::string line;
    std::getline(in, line);
    // The command name may itself hold blanks or brackets, so counting starts after the last
    // bracket, at field 3. Fields 14 and 15 are user and system time in clock ticks.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    long ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i)
      if (i == 14 || i == 15) ticks += std::stol(field);
    return ticks;
  };
  auto rss_kb = [] {
    std::ifstream in("/proc/" + std::to_string(resident.daemon) + "/status");
    for (std::string line; std::getline(in, line);)
      if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1L;
  };
  long idle_ticks = 0;
  for (auto _ : state) {
    const long before = cpu_ticks();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    idle_ticks = cpu_ticks() - before;
  }
  state.counters["daemon_rss_kB"] = static_cast<double>(rss_kb());
  state.counters["idle_cpu_ticks_per_s"] = static_cast<double>(idle_ticks);
}
// A single iteration sleeps one second, which makes the tick difference a figure per second.
BENCHMARK(BM_DaemonIdle)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Runs before the daemon starts, so a call that only asks for help exits without leaving one
  // behind.
  benchmark::Initialize(&argc, argv);
  if (!StartCapturix()) {
    std::fprintf(stderr, "capturix did not start\n");
    StopCapturix();
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  StopCapturix();
  return 0;
}
