#pragma once

#include <cstdint>

namespace pcx {

// How a save or a load of a PCX file ended. Failures are values; the caller
// turns them into its messages ("FORMATO INCORRECTO", "IMPOSIBLE CARGAR",
// "IMPOSIBLE DE GRABAR").
enum class PcxOutcome : std::uint8_t {
  kOk,
  // The header is not of the one kind this codec reads.
  kFormatWrong,
  // The file ended before its last line; every line decoded before the end
  // is in place, the rest of the target is unchanged.
  kDataShort,
  kReadError,
  kWriteError,
};

}  // namespace pcx
