/*
 * Serves DOS file handles from a fixed table of slots, each holding nothing, a file being read, a
 * file being replaced or the printer. Create and Open look for a free slot before doing anything
 * else, then resolve the name and pass the result to Store. Read, Write and Close go back through
 * Find, which turns a handle into its slot. A created file is committed only in Close, so the
 * result of Close tells whether the new content took effect.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>

#include "platform/cp437.h"
#include "platform/dos/dos.h"
#include "platform/dos/dos_names.h"
#include "platform/dos/host_errors.h"
#include "platform/dos/host_folder.h"
#include "platform/printer.h"

namespace platform {

int Dos::FreeSlot() const {
  for (int slot = 0; slot < kMaxOpenFiles; ++slot) {
    if (std::holds_alternative<std::monostate>(files_[slot])) return slot;
  }
  return -1;
}

// The handle is the slot number plus kFirstFileHandle, and Find subtracts it again: slot 2 is
// handed out as kFirstFileHandle + 2. With no slot free, the file passed in is destroyed on
// return.
DosResult<FileHandle> Dos::Store(OpenFile file) {
  const int slot = FreeSlot();
  if (slot < 0) return {0, DosError::kTooManyOpenFiles};
  files_[slot] = std::move(file);
  return {static_cast<FileHandle>(kFirstFileHandle + slot), DosError::kNone};
}

Dos::OpenFile* Dos::Find(FileHandle handle) {
  if (handle < kFirstFileHandle || handle >= kFirstFileHandle + kMaxOpenFiles) return nullptr;
  OpenFile& file = files_[handle - kFirstFileHandle];
  return std::holds_alternative<std::monostate>(file) ? nullptr : &file;
}

DosResult<FileHandle> Dos::Create(std::string_view name) {
  // A full table is found out before the printer is opened or a replacement begun, so neither has
  // to be undone.
  if (FreeSlot() < 0) return {0, DosError::kTooManyOpenFiles};
  if (NamesPrinterDevice(name)) {
    // Opening a DOS device always succeeds; a printer that is not there
    // shows in its status and in writes that go nowhere.
    printer_.Open();
    return Store(PrinterChannel{});
  }
  DosResult<Located> located = Locate(name);
  if (!located.Ok()) return {0, located.error};
  const std::string& last = located.value.last;
  // A wildcard names no single file. Here it counts as a path not found, whereas Open reports file
  // not found for it.
  if (last.empty() || HasWildcards(last)) return {0, DosError::kPathNotFound};
  std::string host_name = Cp437ToUtf8(last);
  // The limit counts UTF-8 bytes, not DOS characters: an accented letter is one byte in code page
  // 437 and two in UTF-8, so a name can outgrow it by conversion.
  if (host_name.size() > NAME_MAX) return {0, DosError::kPathNotFound};
  // An entry that differs only in case is the file DOS would replace.
  DosResult<std::string> existing = FindHostName(located.value.host_folder, last);
  if (existing.Ok()) {
    host_name = std::move(existing.value);
  } else if (existing.error != DosError::kFileNotFound) {
    // Only file not found means that the name is free. After another error it is unknown whether
    // an entry exists, so nothing is begun.
    return {0, existing.error};
  }
  DosResult<ReplacingFile> file = ReplacingFile::Begin(located.value.host_folder, host_name);
  if (!file.Ok()) return {0, file.error};
  return Store(std::move(file.value));
}

DosResult<FileHandle> Dos::Open(std::string_view name) {
  if (FreeSlot() < 0) return {0, DosError::kTooManyOpenFiles};
  if (NamesPrinterDevice(name)) {
    printer_.Open();
    return Store(PrinterChannel{});
  }
  DosResult<Located> located = Locate(name);
  if (!located.Ok()) return {0, located.error};
  const std::string& last = located.value.last;
  if (last.empty()) return {0, DosError::kPathNotFound};
  if (HasWildcards(last)) return {0, DosError::kFileNotFound};
  const DosResult<std::string> host_name = FindHostName(located.value.host_folder, last);
  if (!host_name.Ok()) return {0, host_name.error};
  const std::string path = JoinHostPath(located.value.host_folder, host_name.value);
  // Non-blocking, so that a FIFO without a writer cannot hold the open.
  UniqueFd fd(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (!fd.Valid()) return {0, DosErrorFromErrno(errno, HostCall::kOpen)};
  struct stat status {};
  // A folder also opens for reading without an error, so the type has to be checked. Asking the
  // open descriptor rather than the path ties the answer to the very file that will be read.
  if (fstat(fd.Get(), &status) != 0 || !S_ISREG(status.st_mode)) {
    return {0, DosError::kAccessDenied};
  }
  // The flag served only the open. It is cleared by itself, leaving the other status flags as they
  // are.
  fcntl(fd.Get(), F_SETFL, fcntl(fd.Get(), F_GETFL) & ~O_NONBLOCK);
  return Store(ReadingFile{std::move(fd)});
}

DosResult<std::size_t> Dos::Read(FileHandle handle, std::span<std::uint8_t> bytes) {
  OpenFile* file = Find(handle);
  if (file == nullptr) return {0, DosError::kInvalidHandle};
  if (std::holds_alternative<PrinterChannel>(*file)) return {0, DosError::kNone};
  auto* reading = std::get_if<ReadingFile>(file);
  if (reading == nullptr) return {0, DosError::kAccessDenied};
  std::size_t done = 0;
  // One host read may deliver less than was asked, so the loop goes on until the buffer is full or
  // the file ends. Asking for 100 bytes with 60 left moves 60, then reads 0 and returns 60 without
  // an error: a short count is how the caller sees the end.
  while (done < bytes.size()) {
    const ssize_t count = read(reading->fd.Get(), bytes.data() + done, bytes.size() - done);
    if (count < 0) {
      if (errno == EINTR) continue;
      return {done, DosErrorFromErrno(errno, HostCall::kRead)};
    }
    if (count == 0) break;
    done += static_cast<std::size_t>(count);
  }
  return {done, DosError::kNone};
}

DosResult<std::size_t> Dos::Write(FileHandle handle, std::span<const std::uint8_t> bytes) {
  OpenFile* file = Find(handle);
  if (file == nullptr) return {0, DosError::kInvalidHandle};
  if (std::holds_alternative<PrinterChannel>(*file)) {
    const std::size_t taken = printer_.Write(bytes);
    return {taken, taken < bytes.size() ? DosError::kWriteFault : DosError::kNone};
  }
  auto* writing = std::get_if<ReplacingFile>(file);
  if (writing == nullptr) return {0, DosError::kAccessDenied};
  return writing->Write(bytes, disk_space_);
}

DosError Dos::Close(FileHandle handle) {
  OpenFile* file = Find(handle);
  if (file == nullptr) return DosError::kInvalidHandle;
  DosError error = DosError::kNone;
  if (auto* writing = std::get_if<ReplacingFile>(file)) {
    // The slot is freed whether or not the commit succeeds, so a failed Close cannot be repeated
    // on the same handle.
    error = writing->Commit(disk_space_);
    *file = std::monostate{};
  } else if (std::holds_alternative<PrinterChannel>(*file)) {
    *file = std::monostate{};
    // The printer stays open while another handle still prints.
    if (std::none_of(files_.begin(), files_.end(), [](const OpenFile& other) {
          return std::holds_alternative<PrinterChannel>(other);
        })) {
      // This handle's slot was emptied before the scan, so it does not count itself as still
      // printing.
      printer_.Close();
    }
  } else {
    *file = std::monostate{};
  }
  return error;
}

// No mode is stored: the call only tells whether the handle is open.
DosError Dos::SetRawMode(FileHandle handle) {
  return Find(handle) == nullptr ? DosError::kInvalidHandle : DosError::kNone;
}

}  // namespace platform
