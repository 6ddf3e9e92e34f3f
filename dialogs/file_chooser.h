#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/app.h"
#include "app/widgets/list_box.h"
#include "app/widgets/text_field.h"

namespace dialogs {

// What the file chooser shows: the name or pattern, the directory in full
// from its drive letter, ending in a backslash, and the two lists.
struct FileChooserFields {
  widgets::TextField name;
  widgets::TextField directory;
  widgets::ListBox files;
  widgets::ListBox directories;
};

// The file chooser of the load button: the full name of an existing file
// (directory followed by name, C:\DIBUJOS\CASA.PCX), or none when the user
// cancels. The current drive and directory stay as they were.
std::optional<std::string> ChooseFile(app::App& app);

// Appends to the two lists (emptied by the caller) what the disk holds: the
// files that match directory + name, the drive entries A:\, C:\, D:\, and
// the directory's subfolders with a backslash, its parent as "..\".
void FillFileLists(app::App& app, FileChooserFields& fields);

// The directory reached from `directory` (in full, ending in a backslash)
// by the list entry `entry` ("..\", "SUB\"): in capitals, "." steps
// dropped, each ".." dropping the folder before it but never the drive's
// root, the final backslash kept. An empty entry changes nothing.
std::string NormalDirectory(std::string_view directory, std::string_view entry);

// Edits the picture name in the name label, then makes it capitals with
// ".PCX" when it has no extension, and shows it.
void NamePicture(app::App& app);

// The name rule of NamePicture: letters a..z in capitals, ".PCX" appended
// when there is no dot.
std::string NormalPictureName(std::string_view name);

// EditField for a field whose text may be longer than it shows: the text is
// edited from its start, and nothing typed or erased reaches past the
// field's outline. The caller hides the pointer.
void EditFieldInPlace(app::App& app, widgets::TextField& field);

}  // namespace dialogs
