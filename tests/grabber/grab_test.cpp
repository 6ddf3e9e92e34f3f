// The file a grab writes, and what happens when it cannot be written.
#include "grabber/grab.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <span>

#include "pcx/byte_stream.h"
#include "pcx/header.h"
#include "pcx/planes.h"
#include "pcx/reader.h"
#include "tests/grabber/grabber_fixture.h"

namespace grabber {
namespace {

using grabber_testing::Folder;
using grabber_testing::GraphicsScreen;
using grabber_testing::PutPixel;
using grabber_testing::ReadBytes;
using grabber_testing::SnapshotOf;

// The number of encoded lines of 80 bytes in the data after the header;
// -1 when a line runs past its 80 bytes or the data ends inside a line.
int CountLines(std::span<const std::uint8_t> data) {
  int lines = 0;
  std::size_t i = 0;
  while (i < data.size()) {
    int produced = 0;
    while (produced < 80) {
      if (i >= data.size()) return -1;
      const std::uint8_t c = data[i++];
      if (c < 192) {
        ++produced;
      } else {
        if (i >= data.size()) return -1;
        ++i;
        produced += c - 192;
      }
    }
    if (produced != 80) return -1;
    ++lines;
  }
  return lines;
}

TEST(Grab, FirstGrabIsAWholePictureThatTheCodecLoads) {
  platform::Vga vga = GraphicsScreen();
  // Colours 0b1010 and 0b0101 side by side show a swap of planes.
  for (int x = 0; x < 640; ++x) {
    PutPixel(vga, x, 7, x % 2 ? 0b1010 : 0b0101);
    PutPixel(vga, x, 479, (x / 3) % 16);
  }
  PutPixel(vga, 639, 0, 15);
  Folder folder;
  Grabber grabber;
  EXPECT_EQ(grabber.Grab(SnapshotOf(vga), folder.Descriptor()), kGrabbedTone);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"pant1.PCX"});

  const std::vector<std::uint8_t> file = ReadBytes(folder / "pant1.PCX");
  pcx::MemorySource source(file);
  pcx::PcxReader reader(source);
  const pcx::PcxHeaderRead read = pcx::PcxReadHeader(reader);
  ASSERT_EQ(read.fault, pcx::PcxHeaderFault::kNone);
  EXPECT_EQ(read.header.x_max, 639);
  EXPECT_EQ(read.header.y_max, 479);
  EXPECT_EQ(read.header.bytes_per_line, 80);
  EXPECT_EQ(read.header.planes, 4);
  EXPECT_EQ(CountLines(std::span(file).subspan(128)), 1920);

  std::array<std::array<std::uint8_t, pcx::kPcxPlaneBytes>, 4> planes{};
  const pcx::PcxPlanes targets = {pcx::PcxPlane(planes[0]), pcx::PcxPlane(planes[1]),
                                  pcx::PcxPlane(planes[2]), pcx::PcxPlane(planes[3])};
  EXPECT_EQ(pcx::PcxLoadPlanes(reader, read.header, targets, 0, 0), pcx::PcxOutcome::kOk);
  for (int k = 0; k < 4; ++k) {
    EXPECT_TRUE(std::equal(planes[k].begin(), planes[k].end(), vga.PlaneData(k))) << "plane " << k;
  }
}

TEST(Grab, AllBlackScreenIsFourBytesALine) {
  Folder folder;
  Grabber grabber;
  grabber.Grab(SnapshotOf(GraphicsScreen()), folder.Descriptor());
  const std::vector<std::uint8_t> file = ReadBytes(folder / "pant1.PCX");
  ASSERT_EQ(file.size(), 128u + 1920u * 4u);
  // 80 bytes of 0: a run of 63 (C0h | 63 = 255) and one of 17 (C0h | 17 = 209).
  for (std::size_t i = 128; i < file.size(); i += 4) {
    ASSERT_EQ((std::array{file[i], file[i + 1], file[i + 2], file[i + 3]}),
              (std::array<std::uint8_t, 4>{255, 0, 209, 0}))
        << "at " << i;
  }
}

// The header carries the registers' colours, x 4.04762 truncated, also of
// a register a program reprogrammed, and the fixed fields.
TEST(Grab, HeaderCarriesTheColourRegisters) {
  platform::Vga vga = GraphicsScreen();
  // Register 20 shows palette index 6; 1, 33, 62 truncate to 4, 133, 250.
  vga.SetDacRegister(20, platform::DacColour{1, 33, 62});
  Folder folder;
  Grabber grabber;
  grabber.Grab(SnapshotOf(vga), folder.Descriptor());
  const std::vector<std::uint8_t> file = ReadBytes(folder / "pant1.PCX");
  ASSERT_GE(file.size(), 128u);
  const std::vector<std::uint8_t> fixed(file.begin(), file.begin() + 16);
  EXPECT_EQ(fixed,
            (std::vector<std::uint8_t>{10, 5, 1, 1, 0, 0, 0, 0, 127, 2, 223, 1, 0, 0, 0, 0}));
  const std::vector<std::uint8_t> palette(file.begin() + 16, file.begin() + 64);
  const std::vector<std::uint8_t> expected = {
      0,  0,   0,   0,   0,   170, 0,   170, 0,  0,   170, 170, 170, 0,   0,   170,
      0,  170, 4,   133, 250, 170, 170, 170, 85, 85,  85,  85,  85,  255, 85,  255,
      85, 85,  255, 255, 255, 85,  85,  255, 85, 255, 255, 255, 85,  255, 255, 255};
  EXPECT_EQ(palette, expected);
  const std::vector<std::uint8_t> tail(file.begin() + 64, file.begin() + 70);
  EXPECT_EQ(tail, (std::vector<std::uint8_t>{0, 4, 80, 0, 1, 0}));
  EXPECT_TRUE(std::all_of(file.begin() + 70, file.begin() + 128, [](auto b) { return b == 0; }));
}

TEST(Grab, TextModeIsRefusedAndCountsNothing) {
  platform::Vga text;  // mode 03h until a program sets graphics
  Folder folder;
  Grabber grabber;
  EXPECT_EQ(grabber.Grab(SnapshotOf(text), folder.Descriptor()), kRefusedTone);
  EXPECT_TRUE(folder.Names().empty());
  EXPECT_EQ(grabber.Grab(SnapshotOf(GraphicsScreen()), folder.Descriptor()), kGrabbedTone);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"pant1.PCX"});
}

// Past 99 grabs the full number is written, so grab 100 leaves grab 10 alone.
TEST(Grab, HundredthGrabKeepsEveryEarlierFile) {
  Folder folder;
  Grabber grabber;
  const platform::VgaSnapshot black = SnapshotOf(GraphicsScreen());
  platform::Vga marked = GraphicsScreen();
  PutPixel(marked, 0, 0, 15);
  const platform::VgaSnapshot tenth = SnapshotOf(marked);
  for (int n = 1; n <= 100; ++n) grabber.Grab(n == 10 ? tenth : black, folder.Descriptor());
  EXPECT_EQ(folder.Names().size(), 100u);
  EXPECT_TRUE(std::filesystem::is_regular_file(folder / "pant100.PCX"));
  EXPECT_EQ(ReadBytes(folder / "pant10.PCX").size(),
            128u + 1920u * 4u + 4u);  // 128 before each first run
  EXPECT_EQ(ReadBytes(folder / "pant100.PCX").size(), 128u + 1920u * 4u);
}

TEST(Grab, FileNames) {
  EXPECT_EQ(GrabFileName(1), "pant1.PCX");
  EXPECT_EQ(GrabFileName(12), "pant12.PCX");
  EXPECT_EQ(GrabFileName(105), "pant105.PCX");
}

// A planted symbolic link is neither followed nor replaced: nothing outside
// the folder changes, the link stays, and a link of the final name moves
// the grab on to the next number.
struct PlantedLink {
  const char* name;
  std::string (*link_name)();
  const char* written;
};

class GrabPlantedLink : public testing::TestWithParam<PlantedLink> {};

TEST_P(GrabPlantedLink, NothingOutsideChanges) {
  Folder folder;
  Folder outside;
  grabber_testing::WriteText(outside / "keep.txt", "keep");
  const std::string link = GetParam().link_name();
  std::filesystem::create_symlink(outside / "keep.txt", folder / link);
  Grabber grabber;
  EXPECT_EQ(grabber.Grab(SnapshotOf(GraphicsScreen()), folder.Descriptor()), kGrabbedTone);
  EXPECT_EQ(ReadBytes(outside / "keep.txt"), (std::vector<std::uint8_t>{'k', 'e', 'e', 'p'}));
  EXPECT_EQ(outside.Names(), std::vector<std::string>{"keep.txt"});
  EXPECT_EQ(std::filesystem::read_symlink(folder / link), outside / "keep.txt");
  EXPECT_TRUE(std::filesystem::is_regular_file(
      std::filesystem::symlink_status(folder / GetParam().written)));
}

INSTANTIATE_TEST_SUITE_P(
    Links, GrabPlantedLink,
    testing::Values(PlantedLink{"FinalName", [] { return std::string("pant1.PCX"); }, "pant2.PCX"},
                    PlantedLink{"TemporaryName",
                                [] { return ".pant1.PCX." + std::to_string(getpid()) + ".0"; },
                                "pant1.PCX"}),
    [](const auto& info) { return std::string(info.param.name); });

// A file that cannot be written: the low tone, no file under the name and
// no temporary one left, the grab still counted, the next grab served.
// Each case runs in a child process, which may give up root or limit the
// file size without touching the test.
struct Unwritable {
  const char* name;
  void (*prepare)(const Folder& folder);
  bool as_other_user;   // root writes into read-only folders
  rlim_t largest_file;  // a full disk
};

class GrabUnwritable : public testing::TestWithParam<Unwritable> {};

TEST_P(GrabUnwritable, LowToneNoFileCounterCounts) {
  const Unwritable& c = GetParam();
  Folder blocked;
  Folder open;
  chmod(blocked.path().c_str(), 0755);
  chmod(open.path().c_str(), 0777);
  c.prepare(blocked);
  const std::vector<std::string> names_before = blocked.Names();
  const int blocked_fd = blocked.Descriptor();
  const int open_fd = open.Descriptor();
  int results[2];
  ASSERT_EQ(pipe(results), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // A child never returns into the test runner.
    try {
      // The snapshot is a file as well, made before the file size is limited.
      const platform::VgaSnapshot screen = SnapshotOf(GraphicsScreen());
      if (c.as_other_user && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
      if (c.largest_file != RLIM_INFINITY) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{c.largest_file, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &limit);
      }
      Grabber grabber;
      std::array<int, 3> out{};
      out[0] = grabber.Grab(screen, blocked_fd).frequency_hz;
      out[1] = static_cast<int>(grabber.Count());
      const rlimit none{RLIM_INFINITY, RLIM_INFINITY};
      setrlimit(RLIMIT_FSIZE, &none);
      out[2] = grabber.Grab(screen, open_fd).frequency_hz;
      _exit(write(results[1], out.data(), sizeof out) == sizeof out ? 0 : 4);
    } catch (...) {
    }
    _exit(6);
  }
  close(results[1]);
  std::array<int, 3> out{};
  const bool got = read(results[0], out.data(), sizeof out) == sizeof out;
  close(results[0]);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(got) << "child status " << status;
  EXPECT_EQ(out[0], kRefusedTone.frequency_hz);
  EXPECT_EQ(out[1], 1) << "the refused grab still counts";
  EXPECT_EQ(blocked.Names(), names_before);
  EXPECT_EQ(out[2], kGrabbedTone.frequency_hz);
  EXPECT_EQ(open.Names(), std::vector<std::string>{"pant2.PCX"});
}

INSTANTIATE_TEST_SUITE_P(Cases, GrabUnwritable,
                         testing::Values(Unwritable{"ReadOnlyFolder",
                                                    [](const Folder& f) {
                                                      chmod(f.path().c_str(), 0555);
                                                    },
                                                    true, RLIM_INFINITY},
                                         Unwritable{"DiskFull", [](const Folder&) {}, false, 4096}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace grabber
