#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/dos/unique_fd.h"
#include "platform/speaker.h"
#include "platform/vga.h"

namespace platform {

// INT 5, the Print Screen interrupt, on this machine. The vector is a
// symbolic link named "int5" in the user's private folder
// $XDG_RUNTIME_DIR/pintaveloz (mode 0700); it names the Unix socket
// (SOCK_SEQPACKET) of the resident handler, in the same folder. Raising the
// interrupt is one request message of kPrintScreenRequestBytes bytes that
// carries exactly two descriptors: a memfd holding the VGA snapshot, sealed
// against writing, growing and shrinking, and the interrupted program's
// current directory (O_PATH). The handler answers with one message of
// kPrintScreenAnswerBytes bytes: the tone to sound. The interrupted program
// stands still until the answer, for kPrintScreenWaitMs at most.
inline constexpr char kVectorFolderName[] = "pintaveloz";
inline constexpr char kVectorName[] = "int5";
inline constexpr int kPrintScreenWaitMs = 1000;

// The request: "INT5" and the protocol's version 1, little-endian.
inline constexpr std::size_t kPrintScreenRequestBytes = 8;
inline constexpr std::array<std::uint8_t, kPrintScreenRequestBytes> kPrintScreenRequest = {
    'I', 'N', 'T', '5', 1, 0, 0, 0};
// The answer: "TONE", the frequency in Hz and the length in ms as 16-bit
// little-endian numbers; a frequency of 0 sounds nothing.
inline constexpr std::size_t kPrintScreenAnswerBytes = 8;

// The VGA's whole state as the snapshot memfd holds it: the mode byte, the
// read map select, the 16 palette registers, the 256 DAC registers as red,
// green, blue (6-bit each), then planes 0..3 of 38,400 bytes each.
inline constexpr std::size_t kSnapshotModeOffset = 0;
inline constexpr std::size_t kSnapshotReadMapOffset = 1;
inline constexpr std::size_t kSnapshotPaletteOffset = 2;
inline constexpr std::size_t kSnapshotDacOffset = kSnapshotPaletteOffset + 16;
inline constexpr std::size_t kSnapshotPlanesOffset = kSnapshotDacOffset + 256 * 3;
inline constexpr std::size_t kSnapshotBytes =
    kSnapshotPlanesOffset + static_cast<std::size_t>(kPlaneCount) * kPlaneBytes;

struct VgaSnapshot {
  std::uint8_t mode = kTextMode;
  std::uint8_t read_map_select = 0;
  std::array<std::uint8_t, 16> palette_registers{};
  std::array<DacColour, 256> dac{};
  std::array<Plane, kPlaneCount> planes{};
};

// A new memfd with the VGA's state, sealed; invalid when the system refused.
UniqueFd MakeVgaSnapshot(const Vga& vga);

// Why a received snapshot was refused.
enum class SnapshotFault : std::uint8_t {
  kNone,
  kNotSealed,  // not a memfd, or writing, growing or shrinking still allowed
  kWrongSize,
  kUnreadable,
};
// Reads a snapshot memfd that nobody can change any more.
SnapshotFault ReadVgaSnapshot(int fd, VgaSnapshot& snapshot);

struct PrintScreenTone {
  int frequency_hz = 0;
  int duration_ms = 0;
  friend bool operator==(const PrintScreenTone&, const PrintScreenTone&) = default;
};
// What the machine sounds when a handler was reached but gave no answer in
// time, or an answer that makes no sense: the grab did not happen.
inline constexpr PrintScreenTone kPrintScreenFailedTone{300, 200};
// The longest tone an answer may ask for.
inline constexpr int kLongestAnswerToneMs = 1000;

std::array<std::uint8_t, kPrintScreenAnswerBytes> EncodePrintScreenAnswer(PrintScreenTone tone);
// The tone of an answer, or none for bytes that are no answer or a tone
// outside 20..20,000 Hz or longer than kLongestAnswerToneMs.
std::optional<PrintScreenTone> DecodePrintScreenAnswer(const std::uint8_t* bytes,
                                                       std::size_t count);

// The private folder of the vector: $XDG_RUNTIME_DIR/pintaveloz, a real
// folder (no symbolic link) owned by this user with no access for others.
// kCreate makes it when missing. None when XDG_RUNTIME_DIR is unset or the
// folder is not private.
enum class FolderUse : std::uint8_t { kLookUp, kCreate };
std::optional<std::string> PrintScreenVectorFolder(FolderUse use);

// How raising INT 5 went.
enum class PrintScreenResult : std::uint8_t {
  kNoHandler,  // no vector, or one that names a socket nobody of ours listens on
  kAnswered,   // the handler answered; its tone was sounded
  kNoAnswer,   // the handler did not answer properly in time; the failed tone was sounded
};

// Shift+Print Screen: hands a snapshot of the VGA and the directory to the
// handler the vector names and waits, wait_ms at most, for its answer, then
// sounds the tone on the speaker. Nothing happens without a handler.
PrintScreenResult RaisePrintScreen(const Vga& vga, int directory_fd, Speaker& speaker,
                                   int wait_ms = kPrintScreenWaitMs);

}  // namespace platform
