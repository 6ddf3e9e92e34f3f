#pragma once

#include <cstdint>
#include <string_view>

struct stat;

namespace platform {

// DOS file attribute bits, as directory searches report them and as their
// masks select entries. On the host: read-only is a file that cannot be
// written (no write permission bit at all, or none for this process);
// hidden is a name with a leading dot; system is anything that is neither
// a regular file nor a folder (a device, a FIFO, a socket); archive is a
// regular file. Host folders hold no volume label.
inline constexpr std::uint8_t kAttrReadOnly = 0x01;
inline constexpr std::uint8_t kAttrHidden = 0x02;
inline constexpr std::uint8_t kAttrSystem = 0x04;
inline constexpr std::uint8_t kAttrVolumeLabel = 0x08;
inline constexpr std::uint8_t kAttrDirectory = 0x10;
inline constexpr std::uint8_t kAttrArchive = 0x20;
inline constexpr std::uint8_t kAttrEvery = 0x3F;

// The attributes of a host entry `host_name` in the folder open as
// `folder_fd`, whose status is `status`.
std::uint8_t HostAttributes(int folder_fd, const char* host_name, const struct stat& status);

// The DOS rule for searches: normal and read-only files and archives are
// always found; hidden, system and directory entries only when the mask
// asks for them. A mask of the volume label alone asks for the label only.
bool FoundBySearch(std::uint8_t attributes, std::uint8_t mask);

}  // namespace platform
