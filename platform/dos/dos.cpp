/*
 * Maps DOS names to host paths and back, and sets up and tears down the state this needs: the
 * drives, the current folders and the open files. Locate does the central work: it walks a name
 * folder by folder from the drive's root or the current directory, collecting the host names it
 * finds, and leaves the last component unresolved for callers such as HostPath. NameOfHostPath
 * goes the other way by comparing path text with the drive folders.
 */
#include "platform/dos/dos.h"

#include <unistd.h>

#include <climits>
#include <filesystem>
#include <iterator>
#include <utility>

#include "platform/cp437.h"
#include "platform/dos/dos_names.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/host_folder.h"
#include "platform/printer.h"

namespace platform {
namespace {

// Splits a host path into folder names, as ".." and "." would take it, so
// that the result never climbs above where it starts.
std::vector<std::string> HostFolders(std::string_view path) {
  // For "/home/ana/../luis" the list ends as home, luis. A ".." on an empty list is dropped, and
  // doubled slashes add nothing.
  std::vector<std::string> folders;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    if (name == "..") {
      if (!folders.empty()) folders.pop_back();
    } else if (!name.empty() && name != ".") {
      folders.emplace_back(name);
    }
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return folders;
}

}  // namespace

Dos::Dos(DosSetup setup, Printer& printer)
    : drives_(std::move(setup.drives)),
      current_drive_(static_cast<char>(setup.current_drive & ~0x20)),
      current_folders_(HostFolders(setup.current_directory)),
      disk_space_(setup.disk_space),
      printer_(printer) {}

Dos::~Dos() {
  bool printing = false;
  for (OpenFile& file : files_) {
    printing = printing || std::holds_alternative<PrinterChannel>(file);
    // Files close themselves; a ReplacingFile is abandoned.
    file = std::monostate{};
  }
  // However many slots held a printer channel, the printer is closed once, after the loop.
  if (printing) printer_.Close();
}

Dos Dos::FromEnvironment(Printer& printer) {
  DosSetup setup;
  setup.drives = DriveTable::FromEnvironment();
  setup.current_drive = 'C';
  char working_directory[PATH_MAX];
  // When getcwd fails the directory stays empty, which stands for the root of C:.
  if (getcwd(working_directory, sizeof working_directory) != nullptr) {
    // C: is the host root, so the whole working directory lies below it.
    setup.current_directory = working_directory;
  }
  return Dos(std::move(setup), printer);
}

std::string Dos::CurrentDirectory() const {
  std::string shown{current_drive_, ':', '\\'};
  for (const std::string& folder : current_folders_) {
    shown += DosFormOfHostName(folder);
    shown += '\\';
  }
  return shown;
}

std::string Dos::HostFolderOf(char drive, const std::vector<std::string>& folders) const {
  // The caller must already know that the drive has a folder, as Locate does, because the pointer
  // is dereferenced here.
  std::string path = *drives_.HostFolder(drive);
  for (const std::string& folder : folders) path = JoinHostPath(path, folder);
  return path;
}

DosResult<Dos::Located> Dos::Locate(std::string_view name) const {
  const std::optional<DosPath> path = ParseDosPath(name);
  if (!path) return {{}, DosError::kPathNotFound};
  Located located;
  located.drive = path->drive != 0 ? path->drive : current_drive_;
  const std::string* root = drives_.HostFolder(located.drive);
  if (root == nullptr) return {{}, DosError::kInvalidDrive};
  if (!IsHostFolder(*root)) return {{}, DosError::kDriveNotReady};

  std::vector<std::string> steps = path->components;
  // A final name is kept apart because it may hold wildcards or not exist yet. For
  // `DIBUJOS\CASA.PCX` the walk covers DIBUJOS and last is CASA.PCX; after a closing separator,
  // "." or "..", last stays empty.
  if (!path->ends_with_separator && !steps.empty() && steps.back() != "." && steps.back() != "..") {
    located.last = std::move(steps.back());
    steps.pop_back();
  }
  // One current directory is kept, that of the current drive, so a relative name on another drive
  // starts at that drive's root.
  if (!path->from_root && located.drive == current_drive_) located.folders = current_folders_;
  std::string folder = HostFolderOf(located.drive, located.folders);
  for (const std::string& step : steps) {
    if (step == ".") continue;
    if (step == "..") {
      if (!located.folders.empty()) located.folders.pop_back();
      // The path is rebuilt from the folder list, not by asking the host for "..", so with an
      // empty list it stays at the drive's own folder.
      folder = HostFolderOf(located.drive, located.folders);
      continue;
    }
    if (HasWildcards(step)) return {{}, DosError::kPathNotFound};
    DosResult<std::string> host_name = FindHostName(folder, step);
    if (!host_name.Ok()) return {{}, DosError::kPathNotFound};
    std::string next = JoinHostPath(folder, host_name.value);
    if (!IsHostFolder(next)) return {{}, DosError::kPathNotFound};
    located.folders.push_back(std::move(host_name.value));
    folder = std::move(next);
  }
  located.host_folder = std::move(folder);
  return {std::move(located), DosError::kNone};
}

std::optional<std::string> Dos::NameOfHostPath(std::string_view utf8_path) const {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path path = fs::absolute(fs::path(utf8_path), error).lexically_normal();
  if (error) return std::nullopt;
  // The drive whose folder holds the path most closely: A: or D: inside C:.
  char drive = 0;
  fs::path inside;
  std::size_t deepest = 0;
  for (const char letter : {'A', 'C', 'D'}) {
    const std::string* folder = drives_.HostFolder(letter);
    if (folder == nullptr) continue;
    const fs::path root = fs::path(*folder).lexically_normal();
    const fs::path relative = path.lexically_relative(root);
    if (relative.empty() || *relative.begin() == "..") continue;
    const std::size_t depth = std::distance(root.begin(), root.end());
    // With C: at "/" (depth 1) and D: at "/mnt/d" (depth 3), "/mnt/d/x.pcx" lies in both and D:
    // wins. On equal depth the earlier letter stays.
    if (drive == 0 || depth > deepest) {
      drive = letter;
      inside = relative;
      deepest = depth;
    }
  }
  if (drive == 0) return std::nullopt;
  std::string name = std::string(1, drive) + ":";
  for (const fs::path& part : inside) {
    if (part == "." || part.empty()) continue;
    const std::optional<std::string> cp437 = Utf8ToCp437(part.string());
    if (!cp437 || cp437->empty()) return std::nullopt;
    name += "\\" + *cp437;
  }
  return name;
}

DosResult<std::string> Dos::HostPath(std::string_view name) const {
  DosResult<Located> located = Locate(name);
  if (!located.Ok()) return {{}, located.error};
  const std::string& last = located.value.last;
  if (last.empty() || HasWildcards(last)) return {{}, DosError::kPathNotFound};
  DosResult<std::string> host_name = FindHostName(located.value.host_folder, last);
  // A file that does not exist yet is no failure: its name is converted to UTF-8 as given. Other
  // errors go back to the caller.
  if (!host_name.Ok() && host_name.error != DosError::kFileNotFound) return host_name;
  return {
      JoinHostPath(located.value.host_folder, host_name.Ok() ? host_name.value : Cp437ToUtf8(last)),
      DosError::kNone};
}

}  // namespace platform
