// The PCX codec on a whole 640 x 480 picture, a busy drawing and random
// noise, against SDL2_image's reader in the same process and netpbm's
// pcxtoppm and ppmtopcx as programs (timed per file); the ratios are
// printed at the end.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "pcx/byte_stream.h"
#include "pcx/header.h"
#include "pcx/planes.h"
#include "pcx/reader.h"

#ifdef PCX_BENCH_SDL_IMAGE
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#endif

extern char** environ;

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Picture {
  std::vector<std::uint8_t> memory = std::vector<std::uint8_t>(4 * pcx::kPcxPlaneBytes);
  pcx::PcxPalette palette{};
  std::uint8_t* Plane(int k) { return memory.data() + k * pcx::kPcxPlaneBytes; }
  pcx::PcxPlanes Planes() {
    return {
        pcx::PcxPlane(Plane(0), pcx::kPcxPlaneBytes), pcx::PcxPlane(Plane(1), pcx::kPcxPlaneBytes),
        pcx::PcxPlane(Plane(2), pcx::kPcxPlaneBytes), pcx::PcxPlane(Plane(3), pcx::kPcxPlaneBytes)};
  }
  pcx::PcxConstPlanes ConstPlanes() {
    auto planes = Planes();
    return {planes[0], planes[1], planes[2], planes[3]};
  }
  void Put(int x, int y, int colour) {
    const std::size_t at = static_cast<std::size_t>(y) * 80 + x / 8;
    const auto bit = static_cast<std::uint8_t>(0x80 >> (x % 8));
    for (int k = 0; k < 4; ++k) {
      if (colour >> k & 1)
        Plane(k)[at] |= bit;
      else
        Plane(k)[at] &= static_cast<std::uint8_t>(~bit);
    }
  }
  int Get(int x, int y) {
    int colour = 0;
    for (int k = 0; k < 4; ++k) colour |= (Plane(k)[y * 80 + x / 8] >> (7 - x % 8) & 1) << k;
    return colour;
  }
};

// What a drawing made with the tools looks like: bands, boxes, a ring, a
// dithered corner, grid lines.
Picture Busy() {
  Picture picture;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      int colour = (y / 30) % 16;
      if ((x / 40 + y / 40) % 3 == 0) colour = 15 - colour;
      const int dx = x - 320, dy = y - 240;
      const int r2 = dx * dx + dy * dy;
      if (r2 < 150 * 150 && r2 > 120 * 120) colour = 12;
      if (x > 500 && y > 300) colour = ((x + y) & 1) ? 9 : 6;
      if (x % 97 == 0 || y % 61 == 0) colour = 7;
      picture.Put(x, y, colour);
    }
  }
  return picture;
}

Picture Noise() {
  Picture picture;
  std::mt19937 random(1);
  for (std::uint8_t& byte : picture.memory) byte = static_cast<std::uint8_t>(random());
  return picture;
}

Picture& Source(int kind) {
  static Picture busy = Busy(), noise = Noise();
  for (Picture* picture : {&busy, &noise})
    for (int i = 0; i < 16; ++i)
      picture->palette[i] = {static_cast<std::uint8_t>(i * 4), static_cast<std::uint8_t>(i * 2),
                             static_cast<std::uint8_t>(63 - i * 4)};
  return kind == 0 ? busy : noise;
}

const char* KindName(int kind) {
  return kind == 0 ? "busy" : "noise";
}

Bytes Encoded(int kind) {
  pcx::MemorySink sink;
  pcx::PcxSavePlanes(sink, Source(kind).ConstPlanes(), {}, Source(kind).palette);
  return sink.Bytes();
}

std::string Folder() {
  static const std::string folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "pcx_bench.XXXXXX").string();
    return std::string(mkdtemp(pattern.data()));
  }();
  return folder;
}

void WriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

std::string PcxFile(int kind) {
  const std::string path = Folder() + "/" + KindName(kind) + ".pcx";
  if (!std::filesystem::exists(path)) WriteFile(path, Encoded(kind));
  return path;
}

std::string PpmFile(int kind) {
  const std::string path = Folder() + "/" + KindName(kind) + ".ppm";
  if (std::filesystem::exists(path)) return path;
  Picture& picture = Source(kind);
  const std::string head = "P6\n640 480\n255\n";
  Bytes bytes(head.begin(), head.end());
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      const pcx::PcxColour colour = picture.palette[picture.Get(x, y)];
      bytes.insert(bytes.end(), {pcx::PcxLevelToByte(colour.red), pcx::PcxLevelToByte(colour.green),
                                 pcx::PcxLevelToByte(colour.blue)});
    }
  WriteFile(path, bytes);
  return path;
}

// Runs the program with its output thrown away; false if it failed.
bool RunQuietly(const std::vector<std::string>& arguments) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t pid;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_PcxDecode(benchmark::State& state) {
  const Bytes file = Encoded(static_cast<int>(state.range(0)));
  Picture target;
  for (auto _ : state) {
    pcx::MemorySource source(file);
    pcx::PcxReader reader(source);
    const pcx::PcxHeaderRead read = pcx::PcxReadHeader(reader);
    benchmark::DoNotOptimize(pcx::PcxLoadPlanes(reader, read.header, target.Planes(), 0, 0));
    benchmark::ClobberMemory();
  }
  state.SetLabel(std::to_string(file.size()) + " bytes");
}
BENCHMARK(BM_PcxDecode)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_PcxEncode(benchmark::State& state) {
  Picture& picture = Source(static_cast<int>(state.range(0)));
  pcx::MemorySink sink;
  for (auto _ : state) {
    sink.Clear();
    benchmark::DoNotOptimize(pcx::PcxSavePlanes(sink, picture.ConstPlanes(), {}, picture.palette));
  }
  state.SetLabel(std::to_string(sink.Bytes().size()) + " bytes");
}
BENCHMARK(BM_PcxEncode)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

#ifdef PCX_BENCH_SDL_IMAGE
// IMG_Load: the file from the disk cache into a surface.
void BM_SdlImageLoad(benchmark::State& state) {
  const std::string path = PcxFile(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) {
      state.SkipWithError(IMG_GetError());
      break;
    }
    SDL_FreeSurface(surface);
  }
}
BENCHMARK(BM_SdlImageLoad)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
#endif

void BM_NetpbmPcxtoppm(benchmark::State& state) {
  const std::string path = PcxFile(static_cast<int>(state.range(0)));
  for (auto _ : state)
    if (!RunQuietly({"pcxtoppm", path})) {
      state.SkipWithError("pcxtoppm is not installed (scripts/setup --tests)");
      break;
    }
}
BENCHMARK(BM_NetpbmPcxtoppm)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(30);

void BM_NetpbmPpmtopcx(benchmark::State& state) {
  const std::string path = PpmFile(static_cast<int>(state.range(0)));
  for (auto _ : state)
    if (!RunQuietly({"ppmtopcx", "-planes=4", path})) {
      state.SkipWithError("ppmtopcx is not installed (scripts/setup --tests)");
      break;
    }
}
BENCHMARK(BM_NetpbmPpmtopcx)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(30);

// Keeps each run's time per iteration, for the ratios.
class RatioReporter final : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    // With repetitions the median stands for the run; real time, as the
    // programs' own time is not the benchmark process's CPU time.
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
        seconds[run.run_name.str()] = run.GetAdjustedRealTime();
      else if (run.run_type == Run::RT_Iteration && run.repetitions <= 1)
        seconds[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
  }
  std::map<std::string, double> seconds;
};

void PrintRatio(const RatioReporter& reporter, const std::string& ours, const std::string& peer) {
  const auto a = reporter.seconds.find(ours), b = reporter.seconds.find(peer);
  if (a == reporter.seconds.end() || b == reporter.seconds.end()) return;
  std::printf("%-28s %10.1f x faster than %s\n", ours.c_str(), b->second / a->second, peer.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n");
  for (const char* kind : {"/0", "/1"}) {
    const std::string suffix = kind;
    PrintRatio(reporter, "BM_PcxDecode" + suffix, "BM_SdlImageLoad" + suffix);
    PrintRatio(reporter, "BM_PcxDecode" + suffix, "BM_NetpbmPcxtoppm" + suffix + "/iterations:30");
    PrintRatio(reporter, "BM_PcxEncode" + suffix, "BM_NetpbmPpmtopcx" + suffix + "/iterations:30");
  }
  std::filesystem::remove_all(Folder());
  benchmark::Shutdown();
  return 0;
}
