#include "grabber/grab.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <span>

#include "grabber/place_file.h"
#include "pcx/byte_stream.h"
#include "pcx/header.h"
#include "pcx/palette.h"
#include "pcx/writer.h"
#include "platform/dos/unique_fd.h"

namespace grabber {
namespace {

constexpr int kTemporaryNameTries = 4;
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

}  // namespace

platform::PrintScreenTone Grabber::Grab(const platform::VgaSnapshot& screen, int directory_fd) {
  if (screen.mode != platform::kGraphicsMode) return kRefusedTone;
  ++counter_;
  std::int64_t number = std::max(counter_, HighestGrabNumber(directory_fd) + 1);
  // A new name that nobody can have planted: O_EXCL refuses an existing
  // entry and O_NOFOLLOW a symbolic link.
  std::string temporary;
  platform::UniqueFd file;
  for (int attempt = 0; attempt < kTemporaryNameTries && !file.Valid(); ++attempt) {
    temporary =
        "." + GrabFileName(number) + "." + std::to_string(getpid()) + "." + std::to_string(attempt);
    file.Reset(openat(directory_fd, temporary.c_str(),
                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (!file.Valid() && errno != EEXIST) break;
  }
  if (!file.Valid()) return kRefusedTone;
  const bool written = WriteScreen(screen, file.Get());
  const bool closed = close(file.Release()) == 0;
  if (written && closed) {
    // Whatever has the name (a file, a folder, a symbolic link) stays as
    // it is, and the grab takes the next number.
    for (int tried = 0; tried < kNamesTried; ++tried, ++number) {
      const Placed placed = PlaceWithoutReplacing(directory_fd, temporary, GrabFileName(number));
      if (placed == Placed::kPlaced) return kGrabbedTone;
      if (placed == Placed::kFailed) break;
    }
  }
  unlinkat(directory_fd, temporary.c_str(), 0);
  return kRefusedTone;
}

}  // namespace grabber
