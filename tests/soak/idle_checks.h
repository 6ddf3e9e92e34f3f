#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/widgets/region.h"
#include "platform/vga.h"

namespace soak {

// A failed check: which rule, and what it found.
struct Broken {
  std::string rule;
  std::string detail;
};

// A copy of video memory and the checks against it, between passes of the
// main loop.
class ScreenWatch {
 public:
  explicit ScreenWatch(platform::Vga& vga);

  // A row that changed without being marked changed would never reach the
  // window.
  std::optional<Broken> CheckMarks() const;
  // The first pixel of the control panel that differs from the copy,
  // outside the regions allowed to change.
  std::optional<Broken> CheckPanelKept(const std::vector<widgets::Region>& allowed) const;
  // Takes the marked rows into the copy and starts marking afresh.
  void TakeMarked();

 private:
  void TakeRow(int row);

  platform::Vga& vga_;
  std::array<const std::uint8_t*, platform::kPlaneCount> planes_{};
  std::array<platform::Plane, platform::kPlaneCount> copy_{};
};

// The screen viewport is set: the viewport has no getter, so a pixel is put
// at each corner of the screen, and must land there, and is put back.
std::optional<Broken> CheckScreenViewport(app::App& app);

// The settings, the core's and the tools' own, hold values of their ranges.
std::optional<Broken> CheckSettings(const app::AppState& s, const app::ToolStates& states);

}  // namespace soak
