#pragma once

#include <cstdint>

#include "app/app.h"
#include "dialogs/message_box.h"
#include "pcx/palette.h"
#include "pcx/planes.h"

namespace files {

// The planes of the picture store as the codec sees them.
pcx::PcxConstPlanes ConstPlanesOf(const app::App& app);
pcx::PcxPlanes PlanesOf(app::App& app);

// The colours on the screen: palette index i through colour register
// PaletteRegister[i].
pcx::PcxPalette ScreenPalette(const app::App& app);
void SetScreenPalette(app::App& app, const pcx::PcxPalette& palette);

// A digest of the four planes, to tell whether the picture changed since
// it was last saved or loaded.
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
