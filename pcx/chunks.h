#pragma once

#include <cstddef>
#include <cstdint>

namespace pcx {

// The run-length code of a line is worked 64 bytes at a time. Three
// versions of that inner work exist: one with SSSE3 byte shuffles, which
// pack the literals of a chunk or spread them around their count bytes
// eight at a time; one that also packs a whole chunk of one-byte steps with
// an AVX-512 compress; and a portable one, the reference, that moves the
// bytes one by one. All give the same bytes; a path the processor lacks
// falls back to the next one down, and at last to the portable one.
enum class PcxCodecPath { kFastest, kAvx512, kSsse3, kPortable };

// Whether this processor runs the path itself rather than a fallback.
bool PcxCodecPathAvailable(PcxCodecPath path);

// Decodes 64-byte chunks from `in` into `line` while the line lacks bytes
// (`produced` < `count` <= 256) and 64 bytes remain before `in_end`; byte 0
// begins a step. Stores up to 64 bytes past what it keeps (and past
// `count`), and reads in[-1]. Gives the bytes produced; `in` is moved past
// the steps taken.
using PcxDecodeChunks = std::size_t (*)(const std::uint8_t*& in, const std::uint8_t* in_end,
                                        std::uint8_t* line, std::size_t produced,
                                        std::size_t count);

// Encodes the runs of one chunk of 65 readable bytes starting a run at
// bytes[0] into `out + fill`, which has room for 144 bytes. `line_bytes`
// of them belong to the line (65 or more: all); a run that goes on past
// byte 63 is left for the next chunk. Gives the bytes of the line taken;
// `fill` grows by the bytes written.
using PcxEncodeChunk = std::size_t (*)(const std::uint8_t* bytes, std::size_t line_bytes,
                                       std::uint8_t* out, std::size_t& fill);

PcxDecodeChunks PcxDecodeChunksFor(PcxCodecPath path);
PcxEncodeChunk PcxEncodeChunkFor(PcxCodecPath path);

}  // namespace pcx
