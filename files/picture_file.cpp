/*
 * Shared ground for loading and saving: it tells file formats apart, moves pixels and colours
 * between the codecs and the program, and tracks whether the picture is kept in a file. The codecs
 * work on the planes in the picture store, while the colours are read from and set in the VGA
 * registers directly. A digest of both is remembered at a load or save and compared later.
 * WholePictureView brackets the work on screen, and AskOverView is meant for use while one is
 * alive.
 */
#include "files/picture_file.h"

#include <algorithm>

#include "app/panel_buttons.h"
#include "app/picture_store.h"
#include "app/viewports.h"
#include "dialogs/message_box.h"
#include "platform/vga.h"

namespace files {

PictureFormat FormatOfName(std::string_view name) {
  constexpr std::string_view kPng = ".PNG";
  if (name.size() < kPng.size()) return PictureFormat::Pcx;
  const std::string_view end = name.substr(name.size() - kPng.size());
  for (std::size_t i = 0; i < kPng.size(); ++i) {
    const char c = end[i] >= 'a' && end[i] <= 'z' ? static_cast<char>(end[i] - 'a' + 'A') : end[i];
    if (c != kPng[i]) return PictureFormat::Pcx;
  }
  return PictureFormat::Png;
}

PeekedSource::PeekedSource(pcx::ByteSource& file) : file_(file) {
  // A read may bring fewer bytes than asked, so reading goes on until the block is full or a read
  // of 0 marks the end.
  while (peeked_count_ < kPeekBytes) {
    const std::optional<std::size_t> read = file_.Read(std::span(peeked_).subspan(peeked_count_));
    if (!read) {
      faulted_ = true;
      peeked_count_ = 0;
      return;
    }
    if (*read == 0) return;
    peeked_count_ += *read;
  }
}

std::optional<std::size_t> PeekedSource::Read(std::span<std::uint8_t> bytes) {
  if (faulted_) return std::nullopt;
  // One call never joins the block and the file: with 1024 bytes peeked and 1000 given, a request
  // for 100 gets 24, and the next call reads on from the file.
  if (given_ < peeked_count_) {
    const std::size_t count = std::min(bytes.size(), peeked_count_ - given_);
    std::copy_n(peeked_.begin() + static_cast<std::ptrdiff_t>(given_), count, bytes.begin());
    given_ += count;
    return count;
  }
  return file_.Read(bytes);
}

pcx::PcxConstPlanes ConstPlanesOf(const app::App& app) {
  auto& p = app.state.planes->plane;
  return {pcx::PcxConstPlane(p[0]), pcx::PcxConstPlane(p[1]), pcx::PcxConstPlane(p[2]),
          pcx::PcxConstPlane(p[3])};
}

pcx::PcxPlanes PlanesOf(app::App& app) {
  auto& p = app.state.planes->plane;
  return {pcx::PcxPlane(p[0]), pcx::PcxPlane(p[1]), pcx::PcxPlane(p[2]), pcx::PcxPlane(p[3])};
}

pcx::PcxPalette ScreenPalette(const app::App& app) {
  const platform::Vga& vga = app.machine.vga;
  pcx::PcxPalette palette;
  for (int i = 0; i < 16; ++i) {
    const platform::DacColour c = vga.DacRegister(vga.PaletteRegister(i));
    palette[i] = pcx::PcxColour{c.red, c.green, c.blue};
  }
  return palette;
}

void SetScreenPalette(app::App& app, const pcx::PcxPalette& palette) {
  platform::Vga& vga = app.machine.vga;
  for (int i = 0; i < 16; ++i) {
    // Where two indexes select the same colour register, the higher index's colour stays.
    vga.SetDacRegister(vga.PaletteRegister(i),
                       platform::DacColour{palette[i].red, palette[i].green, palette[i].blue});
  }
}

// FNV-1a over the planes, eight bytes at a step, and then the colours: a
// file keeps both, so a picture whose colours alone changed is not kept.
std::uint64_t PictureDigest(const app::App& app) {
  std::uint64_t digest = 14695981039346656037ull;
  for (const platform::Plane& plane : app.state.planes->plane) {
    for (std::size_t i = 0; i < plane.size(); i += 8) {
      std::uint64_t word = 0;
      // The lowest byte comes first: 01 02 followed by zeros makes 0x0201. A plane's size must be
      // a multiple of 8, as each step reads eight bytes.
      for (int b = 0; b < 8; ++b) word |= std::uint64_t{plane[i + b]} << (8 * b);
      digest = (digest ^ word) * 1099511628211ull;
    }
  }
  for (const pcx::PcxColour& colour : ScreenPalette(app)) {
    const std::uint64_t word = std::uint64_t{colour.red} | std::uint64_t{colour.green} << 8 |
                               std::uint64_t{colour.blue} << 16;
    digest = (digest ^ word) * 1099511628211ull;
  }
  return digest;
}

void MarkPictureKept(app::App& app) {
  app.state.kept_picture_digest = PictureDigest(app);
}

bool PictureUnkept(const app::App& app) {
  const auto& planes = app.state.planes->plane;
  const bool black = std::all_of(planes.begin(), planes.end(), [](const platform::Plane& p) {
    return std::all_of(p.begin(), p.end(), [](std::uint8_t b) { return b == 0; });
  });
  // Black planes count as nothing to keep even when the colours were changed.
  if (black) return false;
  return !app.state.kept_picture_digest || *app.state.kept_picture_digest != PictureDigest(app);
}

WholePictureView::WholePictureView(app::App& app) : app_(app) {
  app.mouse.MouseHide();
  // The canvas must be stored before the whole picture is drawn over it.
  app::StoreView(app);
  app::SetScreenViewport(app.g);
  app::ShowWholePicture(app);
}

WholePictureView::~WholePictureView() {
  app::RedrawScreen(app_);
}

dialogs::Answer AskOverView(app::App& app, const char* message, dialogs::MessageButtons buttons) {
  app.mouse.MouseShow();
  const dialogs::Answer answer = dialogs::Ask(app, message, buttons);
  app.mouse.MouseHide();
  return answer;
}

}  // namespace files
