#include "files/save_picture.h"

#include "app/app.h"
#include "app/window_title.h"
#include "dialogs/area_selection.h"
#include "dialogs/file_chooser.h"
#include "dialogs/message_box.h"
#include "files/picture_file.h"
#include "pcx/dos_stream.h"
#include "picture_png/png_writer.h"
#include "platform/dos/dos.h"
#include "platform/dos/dos_names.h"

namespace files {
namespace {

constexpr const char* kUnnamed = "SIN.NOMBRE";
constexpr const char* kOverwrite = "FICHERO EXISTENTE. \xA8REESCRIBO?";
constexpr const char* kWholeScreen = "\xA8PANTALLA COMPLETA?";
constexpr const char* kCannotSave = "IMPOSIBLE DE GRABAR";

enum class NameCheck { New, Existing, Unusable };

// Whether the name is free, taken by any entry (hidden, system and folders
// count), or cannot name a file at all: a folder or drive in it that does
// not exist, or the printer.
NameCheck CheckName(const platform::Dos& dos, const std::string& name) {
  if (platform::NamesPrinterDevice(name)) return NameCheck::Unusable;
  platform::DirSearch search;
  switch (dos.FindFirst(name, platform::kAttrEvery, search)) {
    case platform::DosError::kNone:
      return NameCheck::Existing;
    case platform::DosError::kNoMoreFiles:
      return NameCheck::New;
    default:
      return NameCheck::Unusable;
  }
}

}  // namespace

pcx::PcxOutcome WritePictureFile(app::App& app, const std::string& name, const pcx::PcxArea& area) {
  platform::Dos& dos = app.machine.dos;
  const auto created = dos.Create(name);
  if (!created.Ok()) return pcx::PcxOutcome::kWriteError;
  pcx::DosFileSink sink(dos, created.value);
  const pcx::PcxOutcome written =
      FormatOfName(name) == PictureFormat::Png
          ? picture_png::PngSavePlanes(sink, ConstPlanesOf(app), area, ScreenPalette(app))
          : pcx::PcxSavePlanes(sink, ConstPlanesOf(app), area, ScreenPalette(app));
  // The close puts the new file in place only when every write went out;
  // after a failed write it drops the new file and keeps the old one.
  const platform::DosError closed = dos.Close(created.value);
  if (written != pcx::PcxOutcome::kOk || closed != platform::DosError::kNone) {
    return pcx::PcxOutcome::kWriteError;
  }
  return pcx::PcxOutcome::kOk;
}

void SaveButton(app::App& app) {
  // The press on the button is not taken for an answer to what follows.
  app.mouse.WaitForRelease();
  if (app.state.picture_name == kUnnamed) dialogs::NamePicture(app);
  SavePicture(app);
}

void SavePicture(app::App& app) {
  const std::string name = app.state.picture_name;
  switch (CheckName(app.machine.dos, name)) {
    case NameCheck::Existing:
      if (dialogs::Ask(app, kOverwrite, dialogs::MessageButtons::SiNo) != dialogs::Answer::Si) {
        return;
      }
      break;
    case NameCheck::New:
      break;
    case NameCheck::Unusable:
      dialogs::Ask(app, kCannotSave, dialogs::MessageButtons::Si);
      return;
  }
  const dialogs::Answer whole =
      dialogs::Ask(app, kWholeScreen, dialogs::MessageButtons::SiNoCancel);
  if (whole == dialogs::Answer::Cancel) return;

  WholePictureView view(app);
  pcx::PcxArea area;
  if (whole == dialogs::Answer::No) {
    const std::optional<widgets::Region> chosen = dialogs::SelectArea(app);
    if (!chosen) return;
    area = pcx::PcxArea{chosen->x1, chosen->y1, chosen->x2, chosen->y2};
  }
  if (WritePictureFile(app, name, area) != pcx::PcxOutcome::kOk) {
    AskOverView(app, kCannotSave, dialogs::MessageButtons::Si);
    return;
  }
  // Only the whole picture in a file keeps it; an area keeps a part.
  if (whole == dialogs::Answer::Si) {
    MarkPictureKept(app);
    app::SetPictureChange(app, app::PictureChange::Unchanged);
  }
}

}  // namespace files
