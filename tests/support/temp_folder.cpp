/*
 * Gives a test its own folder under the system's temporary directory and works on files there by
 * relative name. The constructor creates the folder, the destructor deletes it, and the methods
 * between turn their names into host paths through PathOf.
 */
#include "tests/support/temp_folder.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace testing_support {

namespace fs = std::filesystem;

TempFolder::TempFolder() {
  // mkdtemp replaces the six X's in place, so it needs a writable string, and path_ is taken from
  // it only afterwards.
  std::string pattern = (fs::temp_directory_path() / "pintaveloz-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  path_ = pattern;
}

TempFolder::~TempFolder() {
  // Tests take permissions away; give them back so everything goes.
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(path_, error);
       it != fs::recursive_directory_iterator(); it.increment(error)) {
    // An entry gets its permissions back before the iterator steps into it, so a folder made
    // unreadable can still be listed. Links are skipped because the change would reach their
    // target, perhaps outside this folder.
    if (!it->is_symlink())
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
  }
  fs::remove_all(path_, error);
}

std::string TempFolder::PathOf(std::string_view relative) const {
  return relative.empty() ? path_.string() : (path_ / std::string(relative)).string();
}

void TempFolder::WriteFile(std::string_view relative, std::string_view content) const {
  const fs::path path = PathOf(relative);
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

void TempFolder::MakeFolder(std::string_view relative) const {
  fs::create_directories(PathOf(relative));
}

std::string TempFolder::ReadFile(std::string_view relative) const {
  std::ifstream in(PathOf(relative), std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

bool TempFolder::Exists(std::string_view relative) const {
  std::error_code error;
  // The link itself is looked at, not its target, so a dangling link counts as existing.
  return fs::exists(fs::symlink_status(PathOf(relative), error));
}

mode_t TempFolder::Mode(std::string_view relative) const {
  struct stat status {};
  stat(PathOf(relative).c_str(), &status);
  return status.st_mode & 07777;
}

std::vector<std::string> TempFolder::Names(std::string_view relative) const {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(PathOf(relative))) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::uint8_t> Bytes(std::string_view text) {
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

}  // namespace testing_support
