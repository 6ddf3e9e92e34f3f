#include "platform/simd_path.h"

namespace platform {
namespace {

// What the processor has, asked once.
struct ProcessorFeatures {
  bool avx512 = false;
  bool avx2 = false;
  bool ssse3 = false;
};

ProcessorFeatures AskProcessor() {
  ProcessorFeatures features;
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  // The answers are filled in before main runs, but a caller may come from
  // a static initialiser of its own that runs earlier.
  __builtin_cpu_init();
  features.avx512 = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                    __builtin_cpu_supports("avx512vbmi2") && __builtin_cpu_supports("bmi2");
  features.avx2 = __builtin_cpu_supports("avx2");
  features.ssse3 = __builtin_cpu_supports("ssse3");
#endif
  return features;
}

}  // namespace

bool SimdPathAvailable(SimdPath path) {
  static const ProcessorFeatures features = AskProcessor();
  switch (path) {
    case SimdPath::kAvx512:
      return features.avx512;
    case SimdPath::kAvx2:
      return features.avx2;
    case SimdPath::kSsse3:
      return features.ssse3;
    case SimdPath::kFastest:
    case SimdPath::kPortable:
      return true;
  }
  return false;
}

}  // namespace platform
