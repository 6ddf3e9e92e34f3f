#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "platform/scripted/script.h"

namespace tour {

// One picture of the tour: what the user does from start-up on, and the
// screen the program shows when that is done.
struct Shot {
  std::string_view name;     // the file name, without ".png"
  std::string_view caption;  // its line in docs/tour/README.md
  platform::Script (*script)();
  // Files the drive holds before the program starts, beside iconos.pic.
  void (*prepare)(const std::filesystem::path& drive) = nullptr;
};

// The shots in the order the tour shows them.
std::span<const Shot> Shots();

// Starts the real program on a fresh scripted machine whose drive C: holds
// a copy of the icon sheet, runs its main loop through the shot's script
// and writes the screen it ends on as a PNG. A dialog still open when the
// script ends is on that screen. Empty when written, else what went wrong.
std::string RenderShot(const Shot& shot, const std::filesystem::path& icon_sheet,
                       const std::filesystem::path& png);

// docs/tour/README.md: every shot with its line.
std::string TourPage();

}  // namespace tour
