#include "dialogs/file_chooser.h"

#include <vector>

#include "app/panel_layout.h"
#include "app/texts.h"
#include "app/widgets/box.h"
#include "app/widgets/edit_field.h"
#include "app/widgets/modal_keys.h"
#include "app/widgets/modal_pointer.h"
#include "app/widgets/modal_popup.h"
#include "app/widgets/push_button.h"
#include "app/widgets/text.h"
#include "app/window_title.h"
#include "graphics/saved_state.h"
#include "platform/display.h"
#include "platform/dos/dos.h"
#include "platform/dos/dos_names.h"

namespace dialogs {
namespace {

using widgets::InRegion;

constexpr std::string_view kStartPattern = "*.PCX";
constexpr std::string_view kAnyName = "*.*";
constexpr std::string_view kDriveEntries[] = {"A:\\", "C:\\", "D:\\"};
// Files the list shows: read-only, hidden, system and archive entries,
// neither folders nor volume labels.
constexpr std::uint8_t kFileMask = platform::kAttrReadOnly | platform::kAttrHidden |
                                   platform::kAttrSystem | platform::kAttrArchive;
constexpr std::uint8_t kNotAFile = platform::kAttrDirectory | platform::kAttrVolumeLabel;
constexpr int kUpArrowIcon = 1;
constexpr int kDownArrowIcon = 5;

void PlaceScrollBox(app::App& app, widgets::Box& box, int x1, int y1, int x2, int y2, int icon) {
  widgets::PlaceBox(app.g, box, x1, y1, x2, y2, 15);
  app.g.putimage(x1 + 3, y1 + 3, app.icons.ArrowIcon(icon), graphics::PutOp::Copy);
}

void Label(graphics::Graphics& g, int x, int y, std::string_view text) {
  g.settextstyle(graphics::kDefaultFont, graphics::kHorizDir, 1);
  g.setcolor(0);
  g.outtextxy(x, y, text);
}

void Refill(app::App& app, FileChooserFields& fields) {
  widgets::ClearList(app.g, fields.directories);
  widgets::ClearList(app.g, fields.files);
  FillFileLists(app, fields);
}

// An existing entry that is neither a folder nor a volume label; a pattern
// names no file.
bool NamesExistingFile(const platform::Dos& dos, const std::string& candidate) {
  if (platform::HasWildcards(candidate)) return false;
  const auto attributes = dos.GetAttributes(candidate);
  return attributes.Ok() && (attributes.value & kNotAFile) == 0;
}

bool Full(const widgets::ListBox& list) {
  return list.count >= widgets::kMostListItems;
}

// What a press or a key asks of the chooser when it answers.
enum class Answering { Nothing, Yes, Cancel };

// Enter answers as "  SI" does and Esc as "CANCEL"; other keys do nothing
// outside the name field.
Answering AnsweringKey(unsigned char key) {
  if (key == platform::kKeyEnter) return Answering::Yes;
  if (key == platform::kKeyEscape) return Answering::Cancel;
  return Answering::Nothing;
}

}  // namespace

std::string NormalDirectory(std::string_view directory, std::string_view entry) {
  const std::string whole = platform::DosUpper(std::string(directory) + std::string(entry));
  if (entry.empty() || whole.size() < 2 || whole[1] != ':') return std::string(directory);
  std::vector<std::string> folders;
  std::size_t start = 2;
  while (start <= whole.size()) {
    std::size_t end = whole.find('\\', start);
    if (end == std::string::npos) end = whole.size();
    const std::string step = whole.substr(start, end - start);
    if (step == "..") {
      if (!folders.empty()) folders.pop_back();
    } else if (!step.empty() && step != ".") {
      folders.push_back(step);
    }
    start = end + 1;
  }
  std::string result = whole.substr(0, 2) + "\\";
  for (const std::string& folder : folders) result += folder + "\\";
  return result;
}

void FillFileLists(app::App& app, FileChooserFields& fields) {
  const platform::Dos& dos = app.machine.dos;
  graphics::Graphics& g = app.g;
  platform::DirSearch search;
  const std::string& directory = fields.directory.text;
  // The lists show names and tell folders from files: no entry's status
  // is read, and a full list drops every further name, so the search
  // stops there. A large folder costs its listing only.
  constexpr platform::SearchDetail kNamesAndKinds = platform::SearchDetail::kKinds;
  for (auto error = dos.FindFirst(directory + fields.name.text, kFileMask, search, kNamesAndKinds);
       error == platform::DosError::kNone && !Full(fields.files); error = dos.FindNext(search)) {
    widgets::AddListItem(g, fields.files, search.Entry().name);
  }
  for (std::string_view drive : kDriveEntries) widgets::AddListItem(g, fields.directories, drive);
  for (auto error = dos.FindFirst(directory + std::string(kAnyName), platform::kAttrEvery, search,
                                  kNamesAndKinds);
       error == platform::DosError::kNone && !Full(fields.directories);
       error = dos.FindNext(search)) {
    const platform::DirEntry& entry = search.Entry();
    if ((entry.attributes & platform::kAttrDirectory) && entry.name != ".") {
      widgets::AddListItem(g, fields.directories, entry.name + "\\");
    }
  }
}

void EditFieldInPlace(app::App& app, widgets::TextField& field) {
  graphics::Graphics& g = app.g;
  graphics::SavedState saved(g);
  // The field's inside becomes the viewport, clipped, and the field is
  // edited in the viewport's own coordinates.
  g.setviewport(field.x1 + 1, field.y1 + 1, field.x2 - 1, field.y2 - 1, graphics::Clip::On);
  widgets::TextField inside = field;
  inside.x1 = -1;
  inside.y1 = -1;
  inside.x2 = static_cast<widgets::Int16>(field.x2 - field.x1 - 1);
  inside.y2 = static_cast<widgets::Int16>(field.y2 - field.y1 - 1);
  g.setfillstyle(graphics::kSolidFill, field.colour);
  g.bar(0, 0, inside.x2 - 1, inside.y2 - 1);
  g.settextstyle(graphics::kDefaultFont, graphics::kHorizDir, 1);
  g.setcolor(0);
  g.outtextxy(inside.x1 + widgets::kFieldTextInset, inside.y1 + widgets::kFieldTextInset,
              field.text);
  widgets::EditField(g, app.machine.keyboard, inside);
  field.text = inside.text;
}

std::optional<std::string> ChooseFile(app::App& app) {
  graphics::Graphics& g = app.g;
  widgets::ModalPopup popup(g, app.machine.mouse, 190, 150, 530, 310, 7, 11);
  FileChooserFields fields;
  widgets::PlaceTextField(g, fields.name, 300, 160, 410, 180, 15, kStartPattern);
  // A deep directory keeps its drive and its last folders in sight; the
  // field still holds it whole.
  fields.directory.long_text = widgets::LongText::ShortenPath;
  widgets::PlaceTextField(g, fields.directory, 300, 190, 520, 210, 15,
                          app.machine.dos.CurrentDirectory());
  widgets::PlaceList(g, fields.files, 200, 230, 300, 300, 15);
  widgets::Box files_up, files_down, directories_up, directories_down;
  PlaceScrollBox(app, files_up, 302, 230, 315, 245, kUpArrowIcon);
  PlaceScrollBox(app, files_down, 302, 285, 315, 300, kDownArrowIcon);
  widgets::PlaceList(g, fields.directories, 325, 230, 425, 300, 15);
  PlaceScrollBox(app, directories_up, 427, 230, 440, 245, kUpArrowIcon);
  PlaceScrollBox(app, directories_down, 427, 285, 440, 300, kDownArrowIcon);
  widgets::PushButton yes, cancel;
  widgets::PlacePushButton(g, yes, 450, 230, 520, 250, widgets::kButtonFace,
                           widgets::kButtonCaption, "  SI");
  widgets::PlacePushButton(g, cancel, 450, 260, 520, 280, widgets::kButtonFace,
                           widgets::kButtonCaption, "CANCEL");
  Label(g, 200, 166, "NOMBRE");
  Label(g, 200, 196, "DIRECTORIO");
  Label(g, 200, 220, "FICHEROS");
  Label(g, 325, 220, "DIRECTORIOS");
  FillFileLists(app, fields);
  // A key pressed before the chooser was there answers nothing in it.
  app.machine.keyboard.DiscardKeys();
  // Shown for the answers: the chooser waits for keys and presses alike.
  widgets::ModalPointer pointer(app.machine.mouse);

  for (;;) {
    const widgets::PressOrKey next = popup.Await(
        [&] { return widgets::NextPressOrKey(pointer, app.machine.mouse, app.machine.keyboard); });
    Answering answering = Answering::Nothing;
    if (next.kind == widgets::PressOrKey::Kind::Key) {
      answering = AnsweringKey(next.key);
    } else {
      const int x = next.pass.x;
      const int y = next.pass.y;
      // The list operations draw over the pointer's place, so it is hidden.
      const app::MouseHideGuard hidden(app.mouse);
      if (InRegion(files_up, x, y)) widgets::ScrollListUp(g, fields.files);
      if (InRegion(files_down, x, y)) widgets::ScrollListDown(g, fields.files);
      if (InRegion(directories_up, x, y)) widgets::ScrollListUp(g, fields.directories);
      if (InRegion(directories_down, x, y)) widgets::ScrollListDown(g, fields.directories);
      if (InRegion(fields.files, x, y)) {
        widgets::SetFieldText(g, fields.name, widgets::ListItemAt(fields.files, y));
      }
      // Keys typed while the name is edited are the field's; Enter ends
      // the editing there and answers nothing.
      if (InRegion(fields.name, x, y)) {
        popup.Await([&] { EditFieldInPlace(app, fields.name); });
        widgets::SetFieldText(g, fields.name, fields.name.text);
        Refill(app, fields);
      }
      if (InRegion(fields.directories, x, y)) {
        const std::string entry = widgets::ListItemAt(fields.directories, y);
        const bool drive = entry.size() >= 2 && entry[1] == ':';
        widgets::SetFieldText(g, fields.directory,
                              drive ? entry : NormalDirectory(fields.directory.text, entry));
        widgets::SetFieldText(g, fields.name, kStartPattern);
        Refill(app, fields);
      }
      if (InRegion(yes, x, y)) answering = Answering::Yes;
      if (InRegion(cancel, x, y)) answering = Answering::Cancel;
    }
    // A name that names no file leaves the chooser open.
    std::optional<std::string> chosen;
    bool done = answering == Answering::Cancel;
    if (answering == Answering::Yes) {
      const std::string candidate = fields.directory.text + fields.name.text;
      if (NamesExistingFile(app.machine.dos, candidate)) {
        chosen = candidate;
        done = true;
      }
    }
    // A click acts once: its release is waited out. A key has no release
    // to wait for, and a wait would take a press that comes after it.
    if (next.kind == widgets::PressOrKey::Kind::Press) popup.WaitForRelease();
    if (done) return chosen;
  }
}

std::string NormalPictureName(std::string_view name) {
  std::string normal(name);
  for (char& c : normal) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  if (normal.find('.') == std::string::npos) normal += ".PCX";
  return widgets::WidgetText(normal);
}

void NamePicture(app::App& app) {
  const app::MouseHideGuard hidden(app.mouse);
  widgets::TextField label;
  const widgets::Region& r = app::layout::kNameLabel;
  widgets::SetRegion(label, r.x1, r.y1, r.x2, r.y2);
  label.colour = 15;
  label.text = app.state.picture_name;
  EditFieldInPlace(app, label);
  app.state.picture_name = NormalPictureName(label.text);
  widgets::SetFieldText(app.g, label, app.state.picture_name);
  app::ShowWindowTitle(app);
  // The pointer comes back where the main loop read it last.
  app.mouse.MouseSetPosition(app.state.pointer_x, app.state.pointer_y);
}

}  // namespace dialogs
