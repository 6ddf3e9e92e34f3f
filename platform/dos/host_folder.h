#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos_error.h"

namespace platform {

// DOS names over host folders: host names are UTF-8, DOS names code page
// 437, and only host names that convert and are valid DOS names are seen.

struct HostEntry {
  std::string host_name;  // UTF-8, as stored
  std::string dos_name;   // CP437
  std::uint8_t attributes = 0;
  std::uint32_t size = 0;  // bytes; files of 4 GiB or more show the largest size
  // Whether attributes and size come from the entry's status; otherwise
  // only the kind bits (directory, archive, system) and hidden are known.
  bool status_read = false;
};

// What a listing learns of each entry: its name; its kind from the folder
// itself, reading the status only of links and of entries whose kind the
// file system does not tell (ReadEntryStatus completes the others); or
// its whole status.
enum class EntryDetail { kNamesOnly, kKinds, kAttributes };

// The entries of a host folder that have a DOS name, in no particular
// order, without "." and "..". Entries whose status is read and cannot be
// (a dangling link) are left out too. Returns 0 or the host error number
// when the folder cannot be read.
int ReadHostFolder(const std::string& folder, EntryDetail detail, std::vector<HostEntry>& entries);
// The same for a folder open as `folder_fd`, which stays open.
int ReadHostFolderAt(int folder_fd, EntryDetail detail, std::vector<HostEntry>& entries);

// Reads the status of an entry of the folder open as `folder_fd` into its
// attributes and size; false when it cannot be read (the entry is gone).
bool ReadEntryStatus(int folder_fd, HostEntry& entry);

// The host name of the entry a DOS name means: the name itself when it
// exists, otherwise the first entry in DOS name order that matches without
// regard to case. File not found when no entry matches, path not found
// when the folder cannot be searched.
DosResult<std::string> FindHostName(const std::string& folder, std::string_view dos_name);

// How a host name shows in a DOS path, in capitals: characters outside
// code page 437 and those DOS names cannot hold become '_'.
std::string DosFormOfHostName(std::string_view host_name);

std::string JoinHostPath(std::string_view folder, std::string_view name);

bool IsHostFolder(const std::string& path);

}  // namespace platform
