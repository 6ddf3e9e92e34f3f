// The PCX codec on a whole 640 x 480 picture, a busy drawing, random
// noise and three real pictures (pictures/: ImageMagick's rose, logo and
// wizard dithered to 16 colours), against SDL2_image's reader in the same
// process and netpbm's pcxtoppm and ppmtopcx as programs (timed per file,
// and on a 1 x 1 file for their start-up); the ratios are printed at the
// end, netpbm's also net of its start-up.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_check.h"
#include "pcx/byte_stream.h"
#include "pcx/header.h"
#include "pcx/palette.h"
#include "pcx/planes.h"
#include "pcx/reader.h"

#ifdef PCX_BENCH_SDL_IMAGE
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#endif

extern char** environ;

namespace {

using bench_check::Mismatch;
using bench_check::Passed;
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
  platform::ConstPlanePointers Pointers() { return {Plane(0), Plane(1), Plane(2), Plane(3)}; }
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

// The kinds of picture, by the benchmarks' argument: 0 and 1 made here,
// the others the files of pictures/.
constexpr int kKinds = 5;
constexpr int kFirstReal = 2;

const char* KindName(int kind) {
  static const char* const names[kKinds] = {"busy", "noise", "rose", "logo", "wizard"};
  return names[kind];
}

Bytes FixtureBytes(int kind) {
  return bench_check::FileBytes(std::string(PCX_BENCH_PICTURES) + "/" + KindName(kind) + ".pcx");
}

// The reference decoder: a 640 x 480 file of four planes read one step at a
// time (a byte of 192 or more repeats the next byte its low six bits times)
// into a picture, with its palette; nullopt for any other file.
std::optional<Picture> PlainDecode(const Bytes& file) {
  const auto word = [&](std::size_t at) { return file[at] | file[at + 1] << 8; };
  if (file.size() < 128 || file[0] != 10 || file[65] != 4 || word(8) != 639 || word(10) != 479 ||
      word(66) < 80)
    return std::nullopt;
  Picture picture;
  std::array<std::uint8_t, 48> palette;
  std::copy(file.begin() + 16, file.begin() + 64, palette.begin());
  picture.palette = pcx::PcxPaletteFromBytes(palette);
  std::size_t at = 128;
  Bytes line;
  for (int y = 0; y < 480; ++y) {
    for (int k = 0; k < 4; ++k) {
      line.clear();
      while (line.size() < static_cast<std::size_t>(word(66))) {
        if (at >= file.size()) return std::nullopt;
        std::size_t count = 1;
        if (file[at] >= 192) count = file[at++] - 192u;
        if (at >= file.size()) return std::nullopt;
        line.insert(line.end(), count, file[at++]);
      }
      std::copy_n(line.begin(), 80, picture.Plane(k) + y * 80);
    }
  }
  return picture;
}

// The reference encoder: the header as the codec writes it for a whole
// picture, then each line in greedy runs of up to 63 (a run of two or more,
// or a lone byte of 192 or more, as 192 + length and the byte).
Bytes PlainEncode(Picture& picture) {
  Bytes file(128, 0);
  const std::array<std::uint8_t, 12> head = {10, 5, 1, 1, 0, 0, 0, 0, 0x7F, 0x02, 0xDF, 0x01};
  std::copy(head.begin(), head.end(), file.begin());
  const std::array<std::uint8_t, 48> palette = pcx::PcxPaletteBytes(picture.palette);
  std::copy(palette.begin(), palette.end(), file.begin() + 16);
  file[65] = 4;
  file[66] = 80;
  file[68] = 1;
  for (int y = 0; y < 480; ++y) {
    for (int k = 0; k < 4; ++k) {
      const std::uint8_t* row = picture.Plane(k) + y * 80;
      for (int d = 0; d < 80;) {
        int r = 1;
        while (d + r < 80 && r < 63 && row[d + r] == row[d]) ++r;
        if (r > 1 || row[d] >= 192) file.push_back(static_cast<std::uint8_t>(192 + r));
        file.push_back(row[d]);
        d += r;
      }
    }
  }
  return file;
}

Picture& Source(int kind) {
  static std::vector<Picture> pictures = [] {
    std::vector<Picture> made = {Busy(), Noise()};
    for (Picture& picture : made)
      for (int i = 0; i < 16; ++i)
        picture.palette[i] = {static_cast<std::uint8_t>(i * 4), static_cast<std::uint8_t>(i * 2),
                              static_cast<std::uint8_t>(63 - i * 4)};
    // A fixture that does not read leaves a black picture, which the first
    // check of every benchmark of it finds (FixtureMismatch).
    for (int kind = kFirstReal; kind < kKinds; ++kind)
      made.push_back(PlainDecode(FixtureBytes(kind)).value_or(Picture()));
    return made;
  }();
  return pictures[static_cast<std::size_t>(kind)];
}

// A fixture of pictures/ that is missing or does not read as a picture.
Mismatch FixtureMismatch(int kind) {
  if (kind < kFirstReal || PlainDecode(FixtureBytes(kind))) return std::nullopt;
  return std::string(PCX_BENCH_PICTURES) + "/" + KindName(kind) +
         ".pcx is missing or not a 640 x 480 PCX of four planes";
}

// The file the benchmarks decode: the fixture itself for a real picture.
Bytes Encoded(int kind) {
  if (kind >= kFirstReal) return FixtureBytes(kind);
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

// A picture of one pixel, as PCX and as PPM: netpbm's time on it is its
// start-up, taken off its time on a whole picture for the net figures.
std::string OnePixelPcxFile() {
  const std::string path = Folder() + "/one_pixel.pcx";
  if (std::filesystem::exists(path)) return path;
  pcx::MemorySink sink;
  pcx::PcxSavePlanes(sink, Source(0).ConstPlanes(), {0, 0, 0, 0}, Source(0).palette);
  WriteFile(path, sink.Bytes());
  return path;
}

std::string OnePixelPpmFile() {
  const std::string path = Folder() + "/one_pixel.ppm";
  if (std::filesystem::exists(path)) return path;
  const pcx::PcxColour colour = Source(0).palette[Source(0).Get(0, 0)];
  const std::string head = "P6\n1 1\n255\n";
  Bytes bytes(head.begin(), head.end());
  bytes.insert(bytes.end(), {pcx::PcxLevelToByte(colour.red), pcx::PcxLevelToByte(colour.green),
                             pcx::PcxLevelToByte(colour.blue)});
  WriteFile(path, bytes);
  return path;
}

// Runs the program with its output into the file (thrown away by
// default); false if it failed.
bool RunQuietly(const std::vector<std::string>& arguments,
                const std::string& output = "/dev/null") {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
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

// The file decoded by the codec, or what went wrong.
Mismatch Decode(const Bytes& file, Picture& target) {
  pcx::MemorySource source(file);
  pcx::PcxReader reader(source);
  const pcx::PcxHeaderRead read = pcx::PcxReadHeader(reader);
  if (read.fault != pcx::PcxHeaderFault::kNone) return "the header was refused";
  if (read.header.Width() != 640 || read.header.Height() != 480) return "not 640 x 480";
  if (pcx::PcxLoadPlanes(reader, read.header, target.Planes(), 0, 0) != pcx::PcxOutcome::kOk)
    return "the pixels did not decode";
  target.palette = pcx::PcxPaletteFromBytes(read.header.palette);
  return std::nullopt;
}

// The colour of every pixel of two pictures through their own palettes,
// for files whose writer chose its own order of colours.
Mismatch CompareColours(std::string_view what, Picture& actual, Picture& expected) {
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const pcx::PcxColour a = actual.palette[actual.Get(x, y)];
      const pcx::PcxColour e = expected.palette[expected.Get(x, y)];
      if (a.red != e.red || a.green != e.green || a.blue != e.blue)
        return std::string(what) + ": the colour at " + bench_check::At(x, y) + " differs";
    }
  }
  return std::nullopt;
}

// Every pixel of a 24-bit picture (a PPM's pixels or a surface's rows of
// `pitch` bytes) in the colour the source shows there.
Mismatch CompareRgb(std::string_view what, const std::uint8_t* rgb, int pitch, Picture& source) {
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const pcx::PcxColour c = source.palette[source.Get(x, y)];
      const std::uint8_t* p = rgb + static_cast<std::ptrdiff_t>(y) * pitch + 3 * x;
      if (p[0] != pcx::PcxLevelToByte(c.red) || p[1] != pcx::PcxLevelToByte(c.green) ||
          p[2] != pcx::PcxLevelToByte(c.blue))
        return std::string(what) + ": the colour at " + bench_check::At(x, y) + " differs";
    }
  }
  return std::nullopt;
}

void BM_PcxDecode(benchmark::State& state) {
  const Bytes file = Encoded(static_cast<int>(state.range(0)));
  Picture target;
  {
    Picture once;
    Mismatch m = FixtureMismatch(static_cast<int>(state.range(0)));
    if (!m) m = Decode(file, once);
    if (!m) {
      m = bench_check::CompareBytes("the decoded planes", once.memory,
                                    Source(static_cast<int>(state.range(0))).memory);
    }
    if (!Passed(state, m)) return;
  }
  for (auto _ : state) {
    pcx::MemorySource source(file);
    pcx::PcxReader reader(source);
    const pcx::PcxHeaderRead read = pcx::PcxReadHeader(reader);
    benchmark::DoNotOptimize(pcx::PcxLoadPlanes(reader, read.header, target.Planes(), 0, 0));
    benchmark::ClobberMemory();
  }
  state.SetLabel(std::to_string(file.size()) + " bytes");
}
BENCHMARK(BM_PcxDecode)->DenseRange(0, kKinds - 1)->Unit(benchmark::kMicrosecond);

void BM_PcxEncode(benchmark::State& state) {
  Picture& picture = Source(static_cast<int>(state.range(0)));
  pcx::MemorySink sink;
  {
    // It decodes back to the picture, and its bytes are the reference
    // encoder's.
    pcx::MemorySink once;
    pcx::PcxSavePlanes(once, picture.ConstPlanes(), {}, picture.palette);
    const std::array<std::uint8_t, 48> palette = pcx::PcxPaletteBytes(picture.palette);
    Mismatch m = FixtureMismatch(static_cast<int>(state.range(0)));
    if (!m)
      m = bench_check::ComparePcxFile("the encoded file", once.Bytes(), picture.Pointers(),
                                      palette);
    if (!m)
      m = bench_check::CompareBytes("the encoded file against the reference encoder's",
                                    once.Bytes(), PlainEncode(picture));
    if (!Passed(state, m)) return;
  }
  for (auto _ : state) {
    sink.Clear();
    benchmark::DoNotOptimize(pcx::PcxSavePlanes(sink, picture.ConstPlanes(), {}, picture.palette));
  }
  state.SetLabel(std::to_string(sink.Bytes().size()) + " bytes");
}
BENCHMARK(BM_PcxEncode)->DenseRange(0, kKinds - 1)->Unit(benchmark::kMicrosecond);

#ifdef PCX_BENCH_SDL_IMAGE
// IMG_Load: the file from the disk cache into a surface.
void BM_SdlImageLoad(benchmark::State& state) {
  const std::string path = PcxFile(static_cast<int>(state.range(0)));
  {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    SDL_Surface* rgb =
        loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0) : nullptr;
    Mismatch m = !rgb ? Mismatch(IMG_GetError())
                 : rgb->w != 640 || rgb->h != 480
                     ? Mismatch("IMG_Load gave another size")
                     : CompareRgb("IMG_Load", static_cast<std::uint8_t*>(rgb->pixels), rgb->pitch,
                                  Source(static_cast<int>(state.range(0))));
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(loaded);
    if (!Passed(state, m)) return;
  }
  for (auto _ : state) {
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) {
      bench_check::Fail(state, std::string("IMG_Load: ") + IMG_GetError());
      break;
    }
    SDL_FreeSurface(surface);
  }
}
BENCHMARK(BM_SdlImageLoad)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// IMG_Load_RW: the file from memory into a surface, as our decode reads it.
void BM_SdlImageLoadRW(benchmark::State& state) {
  const int kind = static_cast<int>(state.range(0));
  const Bytes file = Encoded(kind);
  const auto load = [&] {
    return IMG_Load_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1);
  };
  {
    SDL_Surface* loaded = load();
    SDL_Surface* rgb =
        loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0) : nullptr;
    Mismatch m = FixtureMismatch(kind);
    if (!m)
      m = !rgb ? Mismatch(IMG_GetError())
          : rgb->w != 640 || rgb->h != 480
              ? Mismatch("IMG_Load_RW gave another size")
              : CompareRgb("IMG_Load_RW", static_cast<std::uint8_t*>(rgb->pixels), rgb->pitch,
                           Source(kind));
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(loaded);
    if (!Passed(state, m)) return;
  }
  for (auto _ : state) {
    SDL_Surface* surface = load();
    if (!surface) {
      bench_check::Fail(state, std::string("IMG_Load_RW: ") + IMG_GetError());
      break;
    }
    SDL_FreeSurface(surface);
  }
}
BENCHMARK(BM_SdlImageLoadRW)->DenseRange(0, kKinds - 1)->Unit(benchmark::kMicrosecond);
#endif

void BM_NetpbmPcxtoppm(benchmark::State& state) {
  const int kind = static_cast<int>(state.range(0));
  const std::string path = PcxFile(kind);
  {
    // The PPM it writes holds our file's colours.
    const std::string out = Folder() + "/pcxtoppm.ppm";
    if (!RunQuietly({"pcxtoppm", path}, out)) {
      bench_check::NotOnThisMachine(state, "pcxtoppm is not installed (scripts/setup --tests)");
      return;
    }
    const Bytes ppm = bench_check::FileBytes(out);
    const std::string head = "P6\n640 480\n255\n";
    const Mismatch m =
        ppm.size() != head.size() + 640 * 480 * 3 ||
                !std::equal(head.begin(), head.end(), ppm.begin())
            ? Mismatch("pcxtoppm wrote " + std::to_string(ppm.size()) + " bytes")
            : CompareRgb("pcxtoppm", ppm.data() + head.size(), 640 * 3, Source(kind));
    if (!Passed(state, m)) return;
  }
  for (auto _ : state)
    if (!RunQuietly({"pcxtoppm", path})) {
      bench_check::NotOnThisMachine(state, "pcxtoppm is not installed (scripts/setup --tests)");
      break;
    }
}
BENCHMARK(BM_NetpbmPcxtoppm)
    ->DenseRange(0, kKinds - 1)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(30);

void BM_NetpbmPpmtopcx(benchmark::State& state) {
  const int kind = static_cast<int>(state.range(0));
  const std::string path = PpmFile(kind);
  {
    // The PCX it writes shows the picture's colours, in an order of its own.
    const std::string out = Folder() + "/ppmtopcx.pcx";
    if (!RunQuietly({"ppmtopcx", "-planes=4", path}, out)) {
      bench_check::NotOnThisMachine(state, "ppmtopcx is not installed (scripts/setup --tests)");
      return;
    }
    Picture written;
    Mismatch m = Decode(bench_check::FileBytes(out), written);
    if (!m) m = CompareColours("ppmtopcx", written, Source(kind));
    if (!Passed(state, m)) return;
  }
  for (auto _ : state)
    if (!RunQuietly({"ppmtopcx", "-planes=4", path})) {
      bench_check::NotOnThisMachine(state, "ppmtopcx is not installed (scripts/setup --tests)");
      break;
    }
}
BENCHMARK(BM_NetpbmPpmtopcx)
    ->DenseRange(0, kKinds - 1)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(30);

// netpbm's start-up: each program on a picture of one pixel, checked as
// the whole pictures are.
void BM_NetpbmStartup(benchmark::State& state) {
  const bool decode = state.range(0) == 0;
  const std::string program = decode ? "pcxtoppm" : "ppmtopcx";
  std::vector<std::string> arguments = {program};
  if (!decode) arguments.push_back("-planes=4");
  arguments.push_back(decode ? OnePixelPcxFile() : OnePixelPpmFile());
  {
    const std::string out = Folder() + "/one_pixel.out";
    if (!RunQuietly(arguments, out)) {
      bench_check::NotOnThisMachine(state, program + " is not installed (scripts/setup --tests)");
      return;
    }
    const Bytes written = bench_check::FileBytes(out);
    const Bytes expected = bench_check::FileBytes(OnePixelPpmFile());
    // pcxtoppm gives the one pixel's colour; ppmtopcx a file of one pixel.
    const Mismatch m =
        decode ? bench_check::CompareBytes("pcxtoppm on one pixel", written, expected)
        : written.size() < 129 || written[0] != 10 || written[8] != 0 || written[10] != 0
            ? Mismatch("ppmtopcx did not write a PCX of one pixel")
            : std::nullopt;
    if (!Passed(state, m)) return;
  }
  for (auto _ : state)
    if (!RunQuietly(arguments)) {
      bench_check::NotOnThisMachine(state, program + " is not installed (scripts/setup --tests)");
      break;
    }
}
BENCHMARK(BM_NetpbmStartup)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(30);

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

// The peer's time over ours; with `startup`, the peer's time less that
// benchmark's (a program's start-up) over ours.
void PrintRatio(const RatioReporter& reporter, const std::string& ours, const std::string& peer,
                const std::string& startup = "") {
  const auto a = reporter.seconds.find(ours), b = reporter.seconds.find(peer);
  if (a == reporter.seconds.end() || b == reporter.seconds.end()) return;
  if (startup.empty()) {
    std::printf("%-28s %10.1f x faster than %s\n", ours.c_str(), b->second / a->second,
                peer.c_str());
    return;
  }
  const auto c = reporter.seconds.find(startup);
  if (c == reporter.seconds.end()) return;
  const double net = b->second - c->second;
  std::printf("%-28s %10.1f x faster than %s net of its start-up (%.0f us of %.0f us)\n",
              ours.c_str(), net / a->second, peer.c_str(), net, b->second);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n");
  for (int kind = 0; kind < kKinds; ++kind) {
    const std::string suffix = "/" + std::to_string(kind);
    const std::string decode = "BM_PcxDecode" + suffix, encode = "BM_PcxEncode" + suffix;
    std::printf("%s:\n", KindName(kind));
    PrintRatio(reporter, decode, "BM_SdlImageLoad" + suffix);
    PrintRatio(reporter, decode, "BM_SdlImageLoadRW" + suffix);
    PrintRatio(reporter, decode, "BM_NetpbmPcxtoppm" + suffix + "/iterations:30");
    PrintRatio(reporter, decode, "BM_NetpbmPcxtoppm" + suffix + "/iterations:30",
               "BM_NetpbmStartup/0/iterations:30");
    PrintRatio(reporter, encode, "BM_NetpbmPpmtopcx" + suffix + "/iterations:30");
    PrintRatio(reporter, encode, "BM_NetpbmPpmtopcx" + suffix + "/iterations:30",
               "BM_NetpbmStartup/1/iterations:30");
  }
  std::filesystem::remove_all(Folder());
  benchmark::Shutdown();
  return 0;
}
