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
};

enum class EntryDetail { kNamesOnly, kAttributes };

// The entries of a host folder that have a DOS name, in no particular
// order, without "." and "..". With attributes, entries whose status cannot
// be read (a dangling link) are left out too. Returns 0 or the host error
// number when the folder cannot be read.
int ReadHostFolder(const std::string& folder, EntryDetail detail, std::vector<HostEntry>& entries);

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
