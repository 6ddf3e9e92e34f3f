#include "grabber/grab.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <span>

#include "pcx/byte_stream.h"
#include "pcx/header.h"
#include "pcx/palette.h"
#include "pcx/writer.h"
#include "platform/dos/temporary_file.h"

namespace grabber {
namespace {

// The names a grab tries past the first before it gives up: many more than
// a folder that cannot be listed, or a burst of other writers, take.
constexpr int kNamesTried = 10'000;

// The writer's 1024-byte blocks straight to the file.
class FileSink final : public pcx::ByteSink {
 public:
  explicit FileSink(int fd) : fd_(fd) {}
  bool Write(std::span<const std::uint8_t> bytes) override {
    while (!bytes.empty()) {
      const ssize_t written = write(fd_, bytes.data(), bytes.size());
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) return false;
      bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
  }

 private:
  int fd_;
};

pcx::PcxPalette ScreenPalette(const platform::VgaSnapshot& screen) {
  pcx::PcxPalette palette{};
  for (int i = 0; i < 16; ++i) {
    const platform::DacColour colour = screen.dac[kPaletteRegister[i]];
    palette[i] = pcx::PcxColour{colour.red, colour.green, colour.blue};
  }
  return palette;
}

// The header and, row by row, planes 0..3 as one line each.
bool WriteScreen(const platform::VgaSnapshot& screen, int fd) {
  FileSink sink(fd);
  pcx::PcxWriter writer(sink);
  pcx::PcxWriteHeader(writer, pcx::PcxMakeHeader(platform::kScreenWidth, platform::kScreenHeight,
                                                 platform::kBytesPerRow, ScreenPalette(screen)));
  for (int row = 0; row < platform::kScreenHeight; ++row) {
    for (int k = 0; k < platform::kPlaneCount; ++k) {
      writer.PcxEncodeLine(std::span<const std::uint8_t>(screen.planes[k]),
                           static_cast<std::size_t>(row) * platform::kBytesPerRow,
                           platform::kBytesPerRow);
    }
    if (writer.Failed()) return false;
  }
  return writer.PcxFinish() == pcx::PcxOutcome::kOk;
}

// Closing a second descriptor reports what a file system keeps for the
// close (a network one's late write faults), while the file stays open,
// and locked, until it has its name.
bool CloseFindsNoFault(int fd) {
  const int second = fcntl(fd, F_DUPFD_CLOEXEC, 0);
  return second >= 0 && close(second) == 0;
}

}  // namespace

platform::PrintScreenTone Grabber::Grab(const platform::VgaSnapshot& screen, int directory_fd) {
  if (screen.mode != platform::kGraphicsMode) return kRefusedTone;
  ++counter_;
  std::int64_t number = std::max(counter_, HighestGrabNumber(directory_fd) + 1);
  // Made only inside the directory, under no name or a new one that nobody
  // can have planted; dropped, name and all, when it is not placed.
  platform::DosResult<platform::TemporaryFile> file =
      platform::TemporaryFile::Create(directory_fd, platform::TemporaryKind::kUnnamedWhereOffered);
  if (!file.Ok()) return kRefusedTone;
  if (WriteScreen(screen, file.value.Fd()) && CloseFindsNoFault(file.value.Fd())) {
    // Whatever has the name (a file, a folder, a symbolic link) stays as
    // it is, and the grab takes the next number.
    for (int tried = 0; tried < kNamesTried; ++tried, ++number) {
      const platform::Placed placed = file.value.PlaceWithoutReplacing(GrabFileName(number));
      if (placed == platform::Placed::kPlaced) return kGrabbedTone;
      if (placed == platform::Placed::kFailed) break;
    }
  }
  return kRefusedTone;
}

}  // namespace grabber
