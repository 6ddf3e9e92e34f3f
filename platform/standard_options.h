#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "platform/console.h"

namespace platform {

// What a program says about itself on its command line (code page 437).
struct ProgramTexts {
  std::string_view name;     // as typed: "pintaveloz"
  std::string_view version;  // "PINTAVELOZ 1.0.0"
  std::span<const std::string_view> usage;
};

// The options every desktop program answers before it does anything else,
// without a display: --help and --version print on standard output and end
// with 0; any other word starting with '-' is refused on standard error
// with 2, so that an option never does more than it says. Nothing when the
// program is to go on (no argument, or names it takes itself).
std::optional<int> AnswerStandardOptions(std::span<char* const> arguments,
                                         const ProgramTexts& texts, Console& console);

}  // namespace platform
