#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/dos/dir_search.h"
#include "platform/dos/disk_space.h"
#include "platform/dos/dos_attributes.h"
#include "platform/dos/dos_error.h"
#include "platform/dos/drive_table.h"
#include "platform/dos/replacing_file.h"
#include "platform/dos/unique_fd.h"

namespace platform {

class Printer;

// A DOS file handle. 0..4 are the standard devices, so files start at 5.
using FileHandle = std::uint16_t;
inline constexpr FileHandle kFirstFileHandle = 5;
// The handle table of a DOS process: 20 entries, five of them taken.
inline constexpr int kMaxOpenFiles = 15;

struct DosSetup {
  DriveTable drives;
  char current_drive = 'C';
  // The current directory of the current drive as a host path below the
  // drive's folder ("home/ana/dibujos"); empty for the drive's root.
  std::string current_directory;
  DiskSpace disk_space;
};

// DOS files and drives over the host file system. Names are code page 437
// and may carry a drive, a path from the root or from the current
// directory, "." and "..": `C:\DIBUJOS\CASA.PCX`, `..\CASA.PCX`. They are
// looked up without regard to case, the exact name first, and stored on
// the host in UTF-8; a new file gets the name as given. No path leaves its
// drive's folder: ".." at a root stays there. The printer device LPT1 (also
// PRN) opens the printer instead of a file. Every failure is a DOS error.
class Dos {
 public:
  Dos(DosSetup setup, Printer& printer);
  // Files still open are closed; a file being written that was never
  // closed is dropped and the old one kept.
  ~Dos();
  Dos(const Dos&) = delete;
  Dos& operator=(const Dos&) = delete;

  // The drives of DriveTable::FromEnvironment, C: current, and the process's
  // working directory as its current directory.
  static Dos FromEnvironment(Printer& printer);

  // The current drive letter, and its current directory in full and in
  // capitals, ending in a backslash: `C:\HOME\ANA\`.
  char CurrentDrive() const { return current_drive_; }
  std::string CurrentDirectory() const;

  // Find first: every entry of the pattern's folder that matches its last
  // component (wildcards allowed) and the attribute mask. Errors: no match
  // 18, a folder that does not exist or cannot be read 3, an absent drive
  // 15, a drive whose folder is missing 21, no name to look for 2. With
  // SearchDetail::kKinds the entries come without their read-only bit and
  // size, which cost a status call an entry on the host: for a listing
  // that looks only at names and kinds (the folders of a large folder).
  DosError FindFirst(std::string_view pattern, std::uint8_t attributes, DirSearch& search,
                     SearchDetail detail = SearchDetail::kWhole) const;
  // Find next: the following entry, or 18 at the end.
  DosError FindNext(DirSearch& search) const;

  // The attributes of an entry, as DOS function 4300h gives them.
  DosResult<std::uint8_t> GetAttributes(std::string_view name) const;

  // The host path (UTF-8) that a name stands for: the entry it finds, or
  // the file Create would make there. The DOS form of a host name can
  // differ from it (`C:\TMP\A_B\` for "/tmp/a|b/"), so this is what a
  // user looks for outside the program.
  DosResult<std::string> HostPath(std::string_view name) const;

  // The DOS name of a host path (UTF-8, relative to the working directory
  // or from the root), as a user names a file on the command line: on the
  // drive whose folder holds it, `C:\HOME\ANA\CASA.PCX` for
  // "/home/ana/casa.pcx" when C: is the root. Nothing when a part of it has
  // no code page 437 form.
  std::optional<std::string> NameOfHostPath(std::string_view utf8_path) const;

  // Creates the file for writing; an existing one is replaced when the new
  // one is closed without a fault.
  DosResult<FileHandle> Create(std::string_view name);
  // Opens an existing regular file for reading.
  DosResult<FileHandle> Open(std::string_view name);
  // Fills the buffer from the file; at its end, fewer bytes come back.
  DosResult<std::size_t> Read(FileHandle handle, std::span<std::uint8_t> bytes);
  // Writes all bytes or reports how many went out with a write fault.
  DosResult<std::size_t> Write(FileHandle handle, std::span<const std::uint8_t> bytes);
  // Closing a file being written puts it in place; a fault in any of its
  // writes or in the close is reported here and the old file stays.
  DosError Close(FileHandle handle);
  // Device control 4401h with the raw bit set. Bytes always pass unchanged
  // on this machine, so it only checks the handle.
  DosError SetRawMode(FileHandle handle);

 private:
  struct ReadingFile {
    UniqueFd fd;
  };
  struct PrinterChannel {};
  using OpenFile = std::variant<std::monostate, ReadingFile, ReplacingFile, PrinterChannel>;

  // A name with its folders looked up: the host folder it lies in, the
  // host names of the folders below the drive's root, and the last
  // component as given, empty when the name ends at a folder.
  struct Located {
    char drive = 0;
    std::vector<std::string> folders;
    std::string host_folder;
    std::string last;
  };
  DosResult<Located> Locate(std::string_view name) const;
  std::string HostFolderOf(char drive, const std::vector<std::string>& folders) const;

  DosResult<FileHandle> Store(OpenFile file);
  OpenFile* Find(FileHandle handle);
  int FreeSlot() const;

  DriveTable drives_;
  char current_drive_;
  std::vector<std::string> current_folders_;  // host names
  DiskSpace disk_space_;
  Printer& printer_;
  std::array<OpenFile, kMaxOpenFiles> files_;
};

}  // namespace platform
