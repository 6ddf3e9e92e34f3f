#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "app/app.h"
#include "dialogs/message_box.h"
#include "pcx/byte_stream.h"
#include "pcx/palette.h"
#include "pcx/planes.h"

namespace files {

// The kinds of file a picture is saved as: a name ending in .PNG (in any
// case) is a PNG, every other name a PCX. A load goes by the file's first
// bytes instead, so a PNG under any name loads as one.
enum class PictureFormat : std::uint8_t { Pcx, Png };
PictureFormat FormatOfName(std::string_view name);

// A file whose first block was read to tell its kind, read again from its
// first byte: that block, then the rest of the file. The block is the
// codec's 1024 bytes, so the file is still read in blocks of 1024.
class PeekedSource final : public pcx::ByteSource {
 public:
  static constexpr std::size_t kPeekBytes = 1024;
  // Reads the first block of `file` at once.
  explicit PeekedSource(pcx::ByteSource& file);
  std::optional<std::size_t> Read(std::span<std::uint8_t> bytes) override;
  // The bytes read to tell the kind (fewer for a shorter file); empty after
  // a read fault.
  std::span<const std::uint8_t> Peeked() const { return {peeked_.data(), peeked_count_}; }
  bool Faulted() const { return faulted_; }

 private:
  pcx::ByteSource& file_;
  std::array<std::uint8_t, kPeekBytes> peeked_{};
  std::size_t peeked_count_ = 0;
  std::size_t given_ = 0;
  bool faulted_ = false;
};

// The planes of the picture store as the codec sees them.
pcx::PcxConstPlanes ConstPlanesOf(const app::App& app);
pcx::PcxPlanes PlanesOf(app::App& app);

// The colours on the screen: palette index i through colour register
// PaletteRegister[i].
pcx::PcxPalette ScreenPalette(const app::App& app);
void SetScreenPalette(app::App& app, const pcx::PcxPalette& palette);

// A digest of the four planes and the 16 colours, to tell whether the
// picture changed since it was last saved or loaded.
std::uint64_t PictureDigest(const app::App& app);
// The picture as it is now counts as kept on disk.
void MarkPictureKept(app::App& app);
// Whether the picture holds something not kept in any file: it differs
// from what was last saved or loaded, and it is not the all-black picture
// of the start or of a new picture.
bool PictureUnkept(const app::App& app);

// The whole picture shown over the whole screen for a save or a load: the
// canvas (without the tracker's outline) goes into the planes first. When
// the view ends, however it ends, the canvas window and the panel come
// back and the pointer is shown.
class WholePictureView {
 public:
  explicit WholePictureView(app::App& app);
  ~WholePictureView();
  WholePictureView(const WholePictureView&) = delete;
  WholePictureView& operator=(const WholePictureView&) = delete;

 private:
  app::App& app_;
};

// A message box asked over the whole-picture view, where the pointer is
// hidden: it is shown for the answer and hidden again, and the press that
// answers is waited out.
dialogs::Answer AskOverView(app::App& app, const char* message, dialogs::MessageButtons buttons);

}  // namespace files
