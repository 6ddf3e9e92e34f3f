#pragma once

#include <string_view>

namespace platform {

// The text console. Texts are code page 437.
class Console {
 public:
  virtual ~Console() = default;
  virtual void WriteLine(std::string_view cp437) = 0;
  virtual void WriteErrorLine(std::string_view cp437) = 0;
};

// Writes to standard output and standard error as UTF-8.
class StandardConsole final : public Console {
 public:
  void WriteLine(std::string_view cp437) override;
  void WriteErrorLine(std::string_view cp437) override;
};

}  // namespace platform
