/*
 * Scans the arguments in order and lets the first one starting with '-' decide the exit code;
 * other words are passed over, and nullopt comes back when none decides.
 */
#include "platform/standard_options.h"

#include <string>

namespace platform {

std::optional<int> AnswerStandardOptions(std::span<char* const> arguments,
                                         const ProgramTexts& texts, Console& console) {
  for (const char* argument : arguments) {
    const std::string_view word = argument;
    if (word == "--help" || word == "-h") {
      for (const std::string_view line : texts.usage) console.WriteLine(line);
      return 0;
    }
    if (word == "--version") {
      console.WriteLine(texts.version);
      return 0;
    }
    // A lone "-" is refused here too, and a --help after an unknown option is never reached.
    if (word.starts_with('-')) {
      console.WriteErrorLine(std::string(texts.name) +
                             ": opci\xA2n desconocida: " + std::string(word));
      console.WriteErrorLine("Pruebe \xAE" + std::string(texts.name) + " --help\xAF.");
      return 2;
    }
  }
  return std::nullopt;
}

}  // namespace platform
