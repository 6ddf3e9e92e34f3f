#pragma once

#include <array>
#include <string>

namespace platform {

// Which host folder stands for which DOS drive. A drive without a folder is
// absent: DOS calls on it fail with "invalid drive".
class DriveTable {
 public:
  // An empty folder makes the drive absent. Letters in any case.
  void SetDrive(char letter, std::string host_folder);
  // The drive's host folder, or nullptr when the drive is absent.
  const std::string* HostFolder(char letter) const;

  // C: is the host root; A: and D: are the folders named by PINTAVELOZ_A and
  // PINTAVELOZ_D, absent when those are unset or empty.
  static DriveTable FromEnvironment();

 private:
  std::array<std::string, 26> folders_{};
};

}  // namespace platform
