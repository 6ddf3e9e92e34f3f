#include "files/load_picture.h"

#include <memory>
#include <optional>

#include "app/app.h"
#include "app/panel.h"
#include "app/picture_store.h"
#include "app/texts.h"
#include "app/widgets/text.h"
#include "app/window_title.h"
#include "dialogs/area_selection.h"
#include "dialogs/file_chooser.h"
#include "dialogs/message_box.h"
#include "files/picture_file.h"
#include "files/save_picture.h"
#include "pcx/dos_stream.h"
#include "pcx/header.h"
#include "pcx/reader.h"
#include "picture_png/ordered_dither.h"
#include "picture_png/png_planes.h"
#include "picture_png/png_reader.h"
#include "platform/display.h"
#include "platform/dos/dos.h"
#include "platform/dos/dos_names.h"

namespace files {
namespace {

constexpr const char* kCannotLoad = "IMPOSIBLE CARGAR";
constexpr const char* kWrongFormat = "FORMATO INCORRECTO";
constexpr std::uint8_t kNotAFile =
    platform::kAttrDirectory | platform::kAttrVolumeLabel | platform::kAttrSystem;

// An open file closed however the load ends.
class OpenedFile {
 public:
  OpenedFile(platform::Dos& dos, const std::string& name) : dos_(dos) {
    const auto opened = dos.Open(name);
    if (opened.Ok()) handle_ = opened.value;
    ok_ = opened.Ok();
  }
  ~OpenedFile() {
    if (ok_) dos_.Close(handle_);
  }
  OpenedFile(const OpenedFile&) = delete;
  OpenedFile& operator=(const OpenedFile&) = delete;
  bool Ok() const { return ok_; }
  platform::FileHandle Handle() const { return handle_; }

 private:
  platform::Dos& dos_;
  platform::FileHandle handle_ = 0;
  bool ok_ = false;
};

// Only a regular file can be loaded: a folder, a device or a FIFO under the
// name is as good as no file at all.
bool NamesLoadableFile(const platform::Dos& dos, const std::string& name) {
  if (platform::NamesPrinterDevice(name)) return false;
  platform::DirSearch search;
  if (dos.FindFirst(name, platform::kAttrEvery, search) != platform::DosError::kNone) return false;
  const auto attributes = dos.GetAttributes(name);
  return attributes.Ok() && (attributes.value & kNotAFile) == 0;
}

// The window goes back to the top of the picture; the tracker keeps its
// place on the picture, as when scrolling, so that nothing it names later
// lies outside the picture's rows. Its outline is off the screen now and
// comes back with the canvas.
void ShowTopBand(app::App& app) {
  const int rows = app::kBandRows * app.state.band;
  app.state.band = 0;
  if (rows != 0) app.state.trackers->Current().Shift(0, static_cast<std::int16_t>(rows));
}

enum class Loaded { Picture, Refused, Cancelled, Unreadable };

// The place of a picture of width x height: the whole picture at once, a
// smaller one where the user puts it; nothing when the user cancelled.
std::optional<widgets::Region> PlaceOf(app::App& app, int width, int height, bool& whole) {
  const widgets::Region place{0, 0, static_cast<dialogs::Int16>(width - 1),
                              static_cast<dialogs::Int16>(height - 1)};
  whole = width == pcx::kPcxMaxWidth && height == pcx::kPcxMaxHeight;
  if (whole) return place;
  return dialogs::PlaceRectangle(app, place);
}

// Steps over the whole-picture view: the header's checks, the placement,
// the palette and the pixel data, decoded into a copy of the planes that
// replaces them only when the file could be read.
Loaded ReadPcx(app::App& app, pcx::ByteSource& source, bool& whole) {
  pcx::PcxReader reader(source);
  const pcx::PcxHeaderRead read = pcx::PcxReadHeader(reader);
  if (read.fault == pcx::PcxHeaderFault::kReadError) return Loaded::Unreadable;
  // A refused file changes nothing, its colours included: a file refused
  // only for its planes (the one-plane pictures of other programs) would
  // otherwise leave most of the panel black.
  if (read.fault != pcx::PcxHeaderFault::kNone) return Loaded::Refused;
  const pcx::PcxHeader& header = read.header;
  const std::optional<widgets::Region> place = PlaceOf(app, header.Width(), header.Height(), whole);
  if (!place) return Loaded::Cancelled;
  const pcx::PcxPalette old_palette = ScreenPalette(app);
  SetScreenPalette(app, pcx::PcxHeaderPalette(header));
  auto copy = std::make_unique<app::PicturePlanes>(*app.state.planes);
  const pcx::PcxPlanes target{pcx::PcxPlane(copy->plane[0]), pcx::PcxPlane(copy->plane[1]),
                              pcx::PcxPlane(copy->plane[2]), pcx::PcxPlane(copy->plane[3])};
  // A file that ends early has the rows it holds; nothing says how many it
  // should have held. A read fault is another matter.
  if (pcx::PcxLoadPlanes(reader, header, target, place->x1, place->y1) ==
      pcx::PcxOutcome::kReadError) {
    SetScreenPalette(app, old_palette);
    return Loaded::Unreadable;
  }
  *app.state.planes = *copy;
  return Loaded::Picture;
}

// A PNG is read whole before anything changes, so a broken one, cut short
// anywhere, is refused before the placement and leaves the colours alone.
Loaded ReadPng(app::App& app, pcx::ByteSource& source, bool& whole) {
  const picture_png::PngRead read = picture_png::PngReadPicture(source);
  if (read.outcome == pcx::PcxOutcome::kReadError) return Loaded::Unreadable;
  if (read.outcome != pcx::PcxOutcome::kOk) return Loaded::Refused;
  const picture_png::PngPicture& picture = read.picture;
  const std::optional<widgets::Region> place = PlaceOf(app, picture.width, picture.height, whole);
  if (!place) return Loaded::Cancelled;
  const picture_png::PngIndexed indexed =
      picture_png::PngSixteenColours(picture, ScreenPalette(app));
  SetScreenPalette(app, indexed.palette);
  picture_png::PngPutIndexes(indexed.indexes, picture.width, picture.height, PlanesOf(app),
                             place->x1, place->y1);
  return Loaded::Picture;
}

// The file's kind is told by its first bytes: a PNG signature, or else the
// PCX header's checks decide.
Loaded ReadPicture(app::App& app, platform::FileHandle handle, bool& whole) {
  pcx::DosFileSource file(app.machine.dos, handle);
  PeekedSource source(file);
  if (source.Faulted()) return Loaded::Unreadable;
  if (picture_png::PngHasSignature(source.Peeked())) return ReadPng(app, source, whole);
  return ReadPcx(app, source, whole);
}

}  // namespace

void LoadPicture(app::App& app, std::string& work_name) {
  platform::Dos& dos = app.machine.dos;
  if (!NamesLoadableFile(dos, work_name)) {
    dialogs::Ask(app, kCannotLoad, dialogs::MessageButtons::Si);
    work_name.clear();
    return;
  }
  OpenedFile file(dos, work_name);
  if (!file.Ok()) {
    dialogs::Ask(app, kCannotLoad, dialogs::MessageButtons::Si);
    work_name.clear();
    return;
  }
  Loaded loaded = Loaded::Unreadable;
  bool whole = false;
  {
    WholePictureView view(app);
    loaded = ReadPicture(app, file.Handle(), whole);
    if (loaded == Loaded::Refused) AskOverView(app, kWrongFormat, dialogs::MessageButtons::Si);
    if (loaded == Loaded::Unreadable) AskOverView(app, kCannotLoad, dialogs::MessageButtons::Si);
    ShowTopBand(app);
  }
  // A whole file replaces the picture, which is then kept in it; a pasted
  // part makes a picture that no file holds.
  if (loaded == Loaded::Picture && whole) MarkPictureKept(app);
  // The title shows it once the picture has its file's name.
  if (loaded == Loaded::Picture) {
    app.state.picture_change = whole ? app::PictureChange::Unchanged : app::PictureChange::Changed;
  }
  if (loaded != Loaded::Picture) work_name.clear();
}

namespace {

// Loads the picture and, when it came, gives the picture its file's name.
void LoadAndName(app::App& app, std::string work_name) {
  LoadPicture(app, work_name);
  if (work_name.empty()) return;
  app::MouseHideGuard hidden(app.mouse);
  app.state.picture_name = widgets::WidgetText(work_name);
  app::ShowNameLabel(app);
  app::ShowWindowTitle(app);
}

}  // namespace

void LoadChosenPicture(app::App& app, const std::string& name) {
  const dialogs::Answer answer =
      dialogs::Ask(app, app::kSaveBeforeLoading, dialogs::MessageButtons::SiNoCancel);
  if (answer == dialogs::Answer::Cancel) return;
  if (answer == dialogs::Answer::Si) SavePicture(app);
  LoadAndName(app, name);
}

void LoadButton(app::App& app) {
  app.mouse.WaitForRelease();
  const std::optional<std::string> chosen = dialogs::ChooseFile(app);
  if (!chosen) return;
  LoadChosenPicture(app, *chosen);
}

void OpenPicture(app::App& app, const std::string& name) {
  LoadAndName(app, name);
}

}  // namespace files
