#pragma once

namespace platform {

// The instruction sets that the hot loops (scan-out, the PCX line code) are
// written for, named once for all of them. kFastest asks for the quickest
// path a subsystem has on this processor; the others ask for one path, so
// that each can be checked against the portable one, which is the
// reference. Each subsystem has only some of these paths: a path it lacks,
// or one the processor lacks, falls back to the next slower one it has, and
// at last to the portable one.
enum class SimdPath { kFastest, kAvx512, kAvx2, kSsse3, kPortable };

// Whether this processor runs the instructions of the path itself, rather
// than a fallback. kAvx512 is the set the PCX code needs: AVX-512 F, BW and
// VBMI2, with BMI2 beside it. kFastest and kPortable are always there.
bool SimdPathAvailable(SimdPath path);

}  // namespace platform
