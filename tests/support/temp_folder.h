#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// A fresh host folder for one test, removed with everything in it, also
// what a test took the permissions of.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string PathOf(std::string_view relative) const;

  // Host names are UTF-8; folders on the way are created.
  void WriteFile(std::string_view relative, std::string_view content) const;
  void MakeFolder(std::string_view relative) const;
  std::string ReadFile(std::string_view relative) const;
  bool Exists(std::string_view relative) const;
  mode_t Mode(std::string_view relative) const;
  // The names in a folder, sorted.
  std::vector<std::string> Names(std::string_view relative = "") const;

 private:
  std::filesystem::path path_;
};

std::vector<std::uint8_t> Bytes(std::string_view text);

}  // namespace testing_support
