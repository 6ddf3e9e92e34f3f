/*
 * Converts a code page 437 line to UTF-8, adds a newline and flushes at once, so output and error
 * lines reach their streams in call order.
 */
#include "platform/console.h"

#include <cstdio>
#include <string>

#include "platform/cp437.h"

namespace platform {

namespace {
void Put(std::FILE* stream, std::string_view cp437) {
  const std::string text = Cp437ToUtf8(cp437) + "\n";
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fflush(stream);
}
}  // namespace

void StandardConsole::WriteLine(std::string_view cp437) {
  Put(stdout, cp437);
}
void StandardConsole::WriteErrorLine(std::string_view cp437) {
  Put(stderr, cp437);
}

}  // namespace platform
