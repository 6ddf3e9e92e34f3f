/*
 * Packs the VGA's registers and planes into a sealed memfd, reads such a memfd back, and drives
 * the interrupted program's side of the exchange. RaisePrintScreen finds the folder, connects,
 * builds the snapshot, sends it with the directory and turns the answer into a tone, with one
 * Deadline for its socket waits. SnapshotRegisters and ReadVgaSnapshot share one byte layout and
 * must change together, as must the answer's encoder and decoder.
 */
#include "platform/print_screen.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/print_screen_socket.h"

namespace platform {
namespace {

constexpr unsigned kNeededSeals = F_SEAL_WRITE | F_SEAL_GROW | F_SEAL_SHRINK;

std::array<std::uint8_t, kSnapshotPlanesOffset> SnapshotRegisters(const Vga& vga) {
  std::array<std::uint8_t, kSnapshotPlanesOffset> bytes{};
  bytes[kSnapshotModeOffset] = vga.Mode();
  bytes[kSnapshotReadMapOffset] = static_cast<std::uint8_t>(vga.ReadMapSelect());
  for (int i = 0; i < 16; ++i) bytes[kSnapshotPaletteOffset + i] = vga.PaletteRegister(i);
  for (int i = 0; i < 256; ++i) {
    const DacColour colour = vga.DacRegister(i);
    // Three bytes per register from offset 18: register 255 fills bytes 783 to 785, just before
    // the planes at 786.
    bytes[kSnapshotDacOffset + 3 * i] = colour.red;
    bytes[kSnapshotDacOffset + 3 * i + 1] = colour.green;
    bytes[kSnapshotDacOffset + 3 * i + 2] = colour.blue;
  }
  return bytes;
}

// Moves the vectors past `done` bytes that a partial transfer took.
void SkipTransferred(iovec*& vectors, int& count, std::size_t done) {
  // With vectors of 786 and 38,400 bytes and 1,000 done, the first is dropped and the second
  // starts 214 bytes in with 38,186 left. The >= also drops a vector that was finished exactly, so
  // count reaches 0 at the end.
  while (count > 0 && done >= vectors->iov_len) {
    done -= vectors->iov_len;
    ++vectors;
    --count;
  }
  if (count > 0) {
    vectors->iov_base = static_cast<std::uint8_t*>(vectors->iov_base) + done;
    vectors->iov_len -= done;
  }
}

// Transfers all of the vectors at the offset with pwritev or preadv; false
// on any fault, or at the end of the file.
template <typename Transfer>
bool TransferAllAt(int fd, iovec* vectors, int count, off_t offset, Transfer transfer) {
  while (count > 0) {
    const ssize_t done = transfer(fd, vectors, count, offset);
    if (done < 0 && errno == EINTR) continue;
    // A result of 0 must end the loop too: at the end of the file preadv would return it again and
    // again.
    if (done <= 0) return false;
    offset += done;
    SkipTransferred(vectors, count, static_cast<std::size_t>(done));
  }
  return true;
}

bool WriteAllAt(int fd, iovec* vectors, int count, off_t offset) {
  return TransferAllAt(fd, vectors, count, offset, pwritev);
}

bool ReadAllAt(int fd, iovec* vectors, int count, off_t offset) {
  return TransferAllAt(fd, vectors, count, offset, preadv);
}

// The low byte comes first: 2C 01 gives 0x012C, which is 300.
std::uint16_t Little16(const std::uint8_t* bytes) {
  return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

}  // namespace

UniqueFd MakeVgaSnapshot(const Vga& vga) {
  UniqueFd fd(memfd_create("vga-snapshot", MFD_CLOEXEC | MFD_ALLOW_SEALING));
  if (!fd.Valid()) return {};
  auto registers = SnapshotRegisters(vga);
  std::array<iovec, 1 + kPlaneCount> vectors{};
  vectors[0] = iovec{registers.data(), registers.size()};
  // iovec has no const pointer, hence the cast; pwritev only reads from the planes.
  for (int k = 0; k < kPlaneCount; ++k)
    vectors[1 + k] = iovec{const_cast<std::uint8_t*>(vga.PlaneData(k)), kPlaneBytes};
  if (!WriteAllAt(fd.Get(), vectors.data(), static_cast<int>(vectors.size()), 0)) return {};
  // Sealing has to follow the writing, since F_SEAL_WRITE would refuse it. F_SEAL_SEAL then fixes
  // the set of seals itself.
  if (fcntl(fd.Get(), F_ADD_SEALS, kNeededSeals | F_SEAL_SEAL) != 0) return {};
  return fd;
}

SnapshotFault ReadVgaSnapshot(int fd, VgaSnapshot& snapshot) {
  // The seals are checked before size and contents, because seals cannot be taken off again: what
  // is checked below stays true while it is read. A descriptor that does not support seals gives
  // -1.
  const int seals = fcntl(fd, F_GET_SEALS);
  if (seals < 0 || (static_cast<unsigned>(seals) & kNeededSeals) != kNeededSeals)
    return SnapshotFault::kNotSealed;
  struct stat status {};
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return SnapshotFault::kNotSealed;
  if (static_cast<std::size_t>(status.st_size) != kSnapshotBytes) return SnapshotFault::kWrongSize;
  std::array<std::uint8_t, kSnapshotPlanesOffset> registers{};
  std::array<iovec, 1 + kPlaneCount> vectors{};
  vectors[0] = iovec{registers.data(), registers.size()};
  for (int k = 0; k < kPlaneCount; ++k)
    vectors[1 + k] = iovec{snapshot.planes[k].data(), kPlaneBytes};
  // The planes are read straight into the caller's snapshot, so a failure here can leave them
  // partly overwritten while the other fields keep their old values.
  if (!ReadAllAt(fd, vectors.data(), static_cast<int>(vectors.size()), 0))
    return SnapshotFault::kUnreadable;
  snapshot.mode = registers[kSnapshotModeOffset];
  // The masks here and on the DAC bring each value into its range whatever the sender wrote: 0..3
  // for the read map, 0..63 for a colour.
  snapshot.read_map_select = registers[kSnapshotReadMapOffset] & 3;
  for (int i = 0; i < 16; ++i)
    snapshot.palette_registers[i] = registers[kSnapshotPaletteOffset + i];
  for (int i = 0; i < 256; ++i) {
    snapshot.dac[i] =
        DacColour{static_cast<std::uint8_t>(registers[kSnapshotDacOffset + 3 * i] & 63),
                  static_cast<std::uint8_t>(registers[kSnapshotDacOffset + 3 * i + 1] & 63),
                  static_cast<std::uint8_t>(registers[kSnapshotDacOffset + 3 * i + 2] & 63)};
  }
  return SnapshotFault::kNone;
}

// Both numbers must fit in 16 bits, as the casts drop higher bits. 300 Hz for 200 ms becomes
// "TONE" 2C 01 C8 00.
std::array<std::uint8_t, kPrintScreenAnswerBytes> EncodePrintScreenAnswer(PrintScreenTone tone) {
  const auto frequency = static_cast<std::uint16_t>(tone.frequency_hz);
  const auto duration = static_cast<std::uint16_t>(tone.duration_ms);
  return {'T',
          'O',
          'N',
          'E',
          static_cast<std::uint8_t>(frequency & 0xFF),
          static_cast<std::uint8_t>(frequency >> 8),
          static_cast<std::uint8_t>(duration & 0xFF),
          static_cast<std::uint8_t>(duration >> 8)};
}

std::optional<PrintScreenTone> DecodePrintScreenAnswer(const std::uint8_t* bytes,
                                                       std::size_t count) {
  // The size is tested first, so memcmp and Little16 stay within the eight bytes.
  if (count != kPrintScreenAnswerBytes || std::memcmp(bytes, "TONE", 4) != 0) return std::nullopt;
  const PrintScreenTone tone{Little16(bytes + 4), Little16(bytes + 6)};
  // Silence is accepted before the range checks, which would refuse 0 Hz as too low; its duration
  // is not looked at.
  if (tone.frequency_hz == 0) return tone;
  if (tone.frequency_hz < 20 || tone.frequency_hz > 20000 ||
      tone.duration_ms > kLongestAnswerToneMs)
    return std::nullopt;
  return tone;
}

std::optional<std::string> PrintScreenVectorFolder(FolderUse use) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  // An empty value fails here too, since its first character is the terminator and not a slash.
  if (runtime == nullptr || runtime[0] != '/') return std::nullopt;
  std::string folder = std::string(runtime) + "/" + kVectorFolderName;
  // A folder that exists already is no error, but it still has to pass the checks below.
  if (use == FolderUse::kCreate && mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
    return std::nullopt;
  struct stat status {};
  // lstat looks at the name itself, so a symbolic link is refused even if it leads to a folder.
  // Any permission bit for group or others refuses it as well: 0750 & 077 leaves 050.
  if (lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) ||
      status.st_uid != geteuid() || (status.st_mode & 077) != 0)
    return std::nullopt;
  return folder;
}

PrintScreenResult RaisePrintScreen(const Vga& vga, int directory_fd, Speaker& speaker,
                                   int wait_ms) {
  const auto folder = PrintScreenVectorFolder(FolderUse::kLookUp);
  if (!folder) return PrintScreenResult::kNoHandler;
  // Connecting, sending and receiving draw on the same limit: if connecting takes 300 of 1,000 ms,
  // 700 remain for the rest.
  const Deadline deadline(wait_ms);
  UniqueFd connection = ConnectSeqPacket(*folder + "/" + kVectorName, deadline);
  // Nobody listens, or somebody else does: as if no handler were installed.
  if (!connection.Valid() || PeerUser(connection.Get()) != geteuid())
    return PrintScreenResult::kNoHandler;

  // Used only once a handler of this user is connected; before that the function returns without a
  // sound.
  auto fail = [&speaker] {
    speaker.Tone(kPrintScreenFailedTone.frequency_hz, kPrintScreenFailedTone.duration_ms);
    return PrintScreenResult::kNoAnswer;
  };
  const UniqueFd snapshot = MakeVgaSnapshot(vga);
  if (!snapshot.Valid()) return fail();
  // The order is part of the protocol: the handler takes the first as the snapshot and the second
  // as the directory.
  const std::array<int, 2> descriptors = {snapshot.Get(), directory_fd};
  if (!SendWithDescriptors(connection.Get(), kPrintScreenRequest.data(), kPrintScreenRequest.size(),
                           descriptors.data(), descriptors.size(), deadline))
    return fail();
  std::array<std::uint8_t, kPrintScreenAnswerBytes + 1> answer{};
  const std::optional<std::size_t> got =
      ReceiveMessage(connection.Get(), answer.data(), answer.size(), deadline);
  if (!got) return fail();
  // The reported packet size decides, not the buffer's size: a 20-byte packet gives 20 and is
  // refused, even if it begins like an answer.
  const auto tone = DecodePrintScreenAnswer(answer.data(), *got);
  if (!tone) return fail();
  // A tone of no length is silent too, yet still counts as answered.
  if (tone->frequency_hz > 0 && tone->duration_ms > 0)
    speaker.Tone(tone->frequency_hz, tone->duration_ms);
  return PrintScreenResult::kAnswered;
}

}  // namespace platform
