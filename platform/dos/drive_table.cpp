/*
 * Keeps one host folder for each letter from A to Z, with an empty string marking an absent drive.
 */
#include "platform/dos/drive_table.h"

#include <cstdlib>
#include <utility>

namespace platform {
namespace {

int DriveIndex(char letter) {
  if (letter >= 'a' && letter <= 'z') return letter - 'a';
  if (letter >= 'A' && letter <= 'Z') return letter - 'A';
  return -1;
}

}  // namespace

void DriveTable::SetDrive(char letter, std::string host_folder) {
  const int index = DriveIndex(letter);
  // Anything but a letter is ignored without notice.
  if (index >= 0) folders_[index] = std::move(host_folder);
}

const std::string* DriveTable::HostFolder(char letter) const {
  const int index = DriveIndex(letter);
  if (index < 0 || folders_[index].empty()) return nullptr;
  // The pointer leads into the table itself: a later SetDrive for the same letter changes the
  // string behind it, and it must not outlive the table.
  return &folders_[index];
}

DriveTable DriveTable::FromEnvironment() {
  DriveTable table;
  table.SetDrive('C', "/");
  if (const char* folder = std::getenv("PINTAVELOZ_A")) table.SetDrive('A', folder);
  if (const char* folder = std::getenv("PINTAVELOZ_D")) table.SetDrive('D', folder);
  return table;
}

}  // namespace platform
