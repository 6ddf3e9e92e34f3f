#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/simd_path.h"

namespace pcx {

// The run-length code of a line is worked 64 bytes at a time. Three
// versions of that inner work exist, chosen by `platform::SimdPath`: one
// with SSSE3 byte shuffles, which pack the literals of a chunk or spread
// them around their count bytes eight at a time; one that also packs a
// whole chunk of one-byte steps with an AVX-512 compress; and a portable
// one, the reference, that moves the bytes one by one. All give the same
// bytes. kFastest is AVX-512 where the processor has it; there is no AVX2
// path, so kAvx2 asks for SSSE3; a path the processor lacks falls back to
// the next one down, and at last to the portable one.

// Decodes 64-byte chunks from `in` into `line` while the line lacks bytes
// (`produced` < `count` <= 256) and 64 bytes remain before `in_end`; byte 0
// begins a step. Stores up to 64 bytes past what it keeps (and past
// `count`), and reads in[-1]. Gives the bytes produced; `in` is moved past
// the steps taken.
using PcxDecodeChunks = std::size_t (*)(const std::uint8_t*& in, const std::uint8_t* in_end,
                                        std::uint8_t* line, std::size_t produced,
                                        std::size_t count);

// Lines decoded one after the other, as many PcxDecodeLine calls would: each
// is built in `line` and copied to its row when it ends.
struct PcxLineTargets {
  std::uint8_t* line;         // count + 64 bytes
  std::uint8_t* const* rows;  // each line's place; null for a line not stored
  std::size_t lines;          // lines wanted
  std::size_t width;          // bytes of a line stored at most (its row's room)
  std::size_t count;          // bytes per line, 1..256
  std::size_t done = 0;       // lines ended
  std::size_t produced = 0;   // bytes of line `done` so far
};

// The line in `targets.line` has ended: into its row, as far as the row has
// room, and the next line begins.
inline void PcxEndLine(PcxLineTargets& targets) {
  std::uint8_t* const row = targets.rows[targets.done];
  if (row != nullptr) {
    const std::size_t n = std::min(targets.produced, targets.width);
    if (n == 80)  // the whole row of a 640-pixel picture
      std::memcpy(row, targets.line, 80);
    else
      std::memcpy(row, targets.line, n);
  }
  ++targets.done;
  targets.produced = 0;
}

// Decodes the steps from `in` (where one begins) up to `in_end` into
// `targets` until all its lines have ended, or until only a count whose
// value lies past `in_end` is left. Reads in[-1] and 64 bytes past
// `in_end`. Gives where it stopped, at the start of a step.
using PcxDecodeLinesChunks = const std::uint8_t* (*)(const std::uint8_t* in,
                                                     const std::uint8_t* in_end,
                                                     PcxLineTargets& targets);

// Encodes the runs of one chunk of 65 readable bytes starting a run at
// bytes[0] into `out + fill`, which has room for 144 bytes. `line_bytes`
// of them belong to the line (65 or more: all); a run that goes on past
// byte 63 is left for the next chunk. Gives the bytes of the line taken;
// `fill` grows by the bytes written.
using PcxEncodeChunk = std::size_t (*)(const std::uint8_t* bytes, std::size_t line_bytes,
                                       std::uint8_t* out, std::size_t& fill);

PcxDecodeChunks PcxDecodeChunksFor(platform::SimdPath path);
PcxEncodeChunk PcxEncodeChunkFor(platform::SimdPath path);
PcxDecodeLinesChunks PcxDecodeLinesChunksFor(platform::SimdPath path);

}  // namespace pcx
