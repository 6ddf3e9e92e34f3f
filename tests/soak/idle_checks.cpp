/*
 * Checks the program's screen and settings between passes and reports the first broken rule, or
 * nothing. The watch holds a copy of the four planes, against which it looks for unmarked changes
 * and for changes in the control panel. Both checks must run before the marked rows are taken,
 * since that brings the copy up to date and clears the marks. The viewport and settings checks
 * need no copy and stand on their own.
 */
#include "tests/soak/idle_checks.h"

#include <algorithm>
#include <cstring>

#include "app/panel_layout.h"
#include "platform/planar.h"
#include "tests/support/scenario.h"
#include "tools/boxes.h"
#include "tools/circles.h"
#include "tools/clippings.h"
#include "tools/effects.h"
#include "tools/greys.h"
#include "tools/magnifier.h"
#include "tools/pencil.h"
#include "tools/polygons.h"
#include "tools/text.h"
#include "tools/tools.h"

namespace soak {
namespace {

using platform::kBytesPerRow;
using platform::kPlaneCount;
using platform::kScreenHeight;
using platform::kScreenWidth;

constexpr int kPanelTop = app::layout::kControlPanel.y1;

std::string At(int x, int y) {
  return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

const std::uint8_t* Row(const std::uint8_t* plane, int row) {
  return plane + static_cast<std::size_t>(row) * kBytesPerRow;
}

// Every pass compares the whole screen: word by word, and without the
// address sanitizer's checks of these two buffers, which are always whole,
// so that the program under test and not its watch takes the time.
__attribute__((no_sanitize("address"))) bool RowsEqual(const std::uint8_t* a,
                                                       const std::uint8_t* b) {
  // Differences are gathered over the whole row and tested once at the end. The loop reads eight
  // bytes at a time, so the row length must be a multiple of eight or the last read would run past
  // the row. Copying into words avoids any need for aligned buffers.
  std::uint64_t difference = 0;
  for (int i = 0; i < kBytesPerRow; i += 8) {
    std::uint64_t wa;
    std::uint64_t wb;
    std::memcpy(&wa, a + i, 8);
    std::memcpy(&wb, b + i, 8);
    difference |= wa ^ wb;
  }
  return difference == 0;
}

int PixelOf(const std::array<const std::uint8_t*, kPlaneCount>& planes, int x, int y) {
  return platform::GetPlanarPixel(planes, x, y);
}

}  // namespace

ScreenWatch::ScreenWatch(platform::Vga& vga) : vga_(vga) {
  // The plane addresses are taken once, so the planes must stay in place for as long as the watch
  // is used.
  for (int k = 0; k < kPlaneCount; ++k) planes_[k] = vga.PlaneData(k);
  // The first copy takes every row whatever its mark; clearing the marks afterwards makes copy and
  // screen start out equal.
  for (int row = 0; row < kScreenHeight; ++row) TakeRow(row);
  vga_.ClearChangedRows();
}

std::optional<Broken> ScreenWatch::CheckMarks() const {
  for (int row = 0; row < kScreenHeight; ++row) {
    // A marked row may differ or not: marking too much is accepted, and only a change without a
    // mark is reported.
    if (vga_.RowChanged(row)) continue;
    for (int k = 0; k < kPlaneCount; ++k) {
      if (!RowsEqual(Row(planes_[k], row), Row(copy_[k].data(), row))) {
        return Broken{"video memory changed in a row not marked changed",
                      "row " + std::to_string(row) + ", plane " + std::to_string(k)};
      }
    }
  }
  return std::nullopt;
}

// Compares the panel's rows with the copy, so it covers what changed since the rows were last
// taken. Pixels inside an allowed region may differ; the first other one that does is reported
// with its old and new colour.
std::optional<Broken> ScreenWatch::CheckPanelKept(
    const std::vector<widgets::Region>& allowed) const {
  std::array<const std::uint8_t*, kPlaneCount> copied{};
  for (int k = 0; k < kPlaneCount; ++k) copied[k] = copy_[k].data();
  for (int y = kPanelTop; y < kScreenHeight; ++y) {
    bool row_same = true;
    for (int k = 0; k < kPlaneCount && row_same; ++k) {
      // The cheap row comparison comes first, and pixels are decoded only in rows where some plane
      // differs.
      row_same = RowsEqual(Row(planes_[k], y), Row(copy_[k].data(), y));
    }
    if (row_same) continue;
    for (int x = 0; x < kScreenWidth; ++x) {
      const bool may_change =
          std::any_of(allowed.begin(), allowed.end(),
                      [&](const widgets::Region& r) { return widgets::InRegion(r, x, y); });
      if (may_change) continue;
      const int now = PixelOf(planes_, x, y);
      const int before = PixelOf(copied, x, y);
      if (now != before) {
        return Broken{"a pass in the canvas window changed the control panel",
                      "pixel " + At(x, y) + " went from " + std::to_string(before) + " to " +
                          std::to_string(now)};
      }
    }
  }
  return std::nullopt;
}

void ScreenWatch::TakeMarked() {
  for (int row = 0; row < kScreenHeight; ++row) {
    // Only marked rows are copied. A row changed without a mark keeps its old copy, so the
    // difference stays visible to a later check.
    if (vga_.RowChanged(row)) TakeRow(row);
  }
  vga_.ClearChangedRows();
}

void ScreenWatch::TakeRow(int row) {
  for (int k = 0; k < kPlaneCount; ++k) {
    std::memcpy(copy_[k].data() + static_cast<std::size_t>(row) * kBytesPerRow,
                Row(planes_[k], row), kBytesPerRow);
  }
}

// Drawing coordinates are relative to the viewport, so a smaller or shifted one would move or clip
// a pixel at one of two opposite corners. Each probe is drawn through the graphics layer and read
// back from video memory.
std::optional<Broken> CheckScreenViewport(app::App& app) {
  const platform::Vga& vga = app.machine.vga;
  struct Corner {
    int x, y;
  };
  for (const Corner c : {Corner{0, 0}, Corner{kScreenWidth - 1, kScreenHeight - 1}}) {
    const int before = testing_support::ScreenPixel(vga, c.x, c.y);
    // Flipping all four bits always gives another colour, 5 becoming 10, so a pixel that was not
    // drawn cannot pass for the probe.
    const int probe = before ^ 0xF;
    app.g.putpixel(c.x, c.y, probe);
    const int after = testing_support::ScreenPixel(vga, c.x, c.y);
    if (after != probe) {
      return Broken{"the main loop runs without the full-screen viewport",
                    "a pixel put at " + At(c.x, c.y) + " did not land there"};
    }
    // Puts the corner's own colour back, so the check leaves the picture as it found it.
    app.g.putpixel(c.x, c.y, before);
  }
  return std::nullopt;
}

namespace {

struct Range {
  const char* name;
  int value;
  int lo;
  int hi;
};

}  // namespace

// Tests the shared settings and each tool's own state against the values they may hold, stopping
// at the first that is out of place. Values with gaps between them are tested after the table,
// which can only express unbroken ranges.
std::optional<Broken> CheckSettings(const app::AppState& s, const app::ToolStates& states) {
  const app::OptionVariables& o = s.options;
  const auto& magnifier = app::As<tools::MagnifierState>(states.Of(tools::kMagnifier));
  const auto& boxes = app::As<tools::BoxesState>(states.Of(tools::kBoxes));
  const auto& pencil = app::As<tools::PencilState>(states.Of(tools::kPencil));
  const auto& circles = app::As<tools::CirclesState>(states.Of(tools::kCircles));
  const auto& text = app::As<tools::TextState>(states.Of(tools::kText));
  const auto& clippings = app::As<tools::ClippingsState>(states.Of(tools::kClippings));
  const auto& polygons = app::As<tools::PolygonsState>(states.Of(tools::kPolygons));
  const auto& effects = app::As<tools::EffectsState>(states.Of(tools::kEffects));
  const auto& greys = app::As<tools::GreysState>(states.Of(tools::kGreys));
  // Both bounds are inclusive: a fill pattern of 11 passes and 12 is reported.
  const Range ranges[] = {
      {"band", s.band, 0, 4},
      {"foreground colour", s.foreground_colour, 0, 15},
      {"background colour", s.background_colour, 0, 15},
      {"fill pattern", s.fill_pattern, 0, 11},
      {"magnifier x", magnifier.x, 0, 610},
      {"magnifier y", magnifier.y, -180, 450},
      {"box fill option", boxes.box_fill_option, 0, 6},
      {"box shape option", boxes.box_shape_option, 0, 1},
      {"brush shape", pencil.brush_shape, 0, 4},
      {"brush size", pencil.brush_size, 0, 8},
      {"colour mode", pencil.colour_mode, 0, 1},
      {"ellipse flag", circles.ellipse_flag, 0, 1},
      {"filled flag", circles.filled_flag, 0, 1},
      {"text font", text.text_font, 1, 4},
      {"text outline option", text.text_outline_option, 0, 1},
      {"text underline option", text.text_underline_option, 0, 1},
      {"clipping mode", clippings.clipping_mode, 0, 2},
      {"paste operation", clippings.paste_operation, 0, 4},
      {"polygon fill option", polygons.polygon_fill_option, 0, 1},
      {"effect number", effects.effect_number, 0, 7},
      {"grey option", greys.grey_option, 0, 2},
      {"print area option", o.print_area_option, 0, 1},
      {"print polarity", o.print_polarity, 0, 1},
      {"print scale", o.print_scale, 0, 3},
  };
  for (const Range& r : ranges) {
    if (r.value < r.lo || r.value > r.hi) {
      return Broken{std::string("the ") + r.name + " left its range",
                    std::to_string(r.value) + " outside " + std::to_string(r.lo) + ".." +
                        std::to_string(r.hi)};
    }
  }
  if (s.line_thickness != 1 && s.line_thickness != 3) {
    return Broken{"the line thickness is neither 1 nor 3", std::to_string(s.line_thickness)};
  }
  const int drag = static_cast<int>(s.drag_state);
  // 1 lies inside the span but is no valid state, so 0 is let through separately from 2 to 5.
  if (drag != 0 && (drag < 2 || drag > 5)) {
    return Broken{"the drag state is none of 0, 2, 3, 4, 5", std::to_string(drag)};
  }
  const int tool = s.tool_number;
  // Numbers 12 to 14 are a gap: 11 and 15 pass, 13 is reported.
  if (tool < 0 || (tool > 11 && tool != 15)) {
    return Broken{"the tool number belongs to no tool", std::to_string(tool)};
  }
  // The pairs hold references, so the strings are not copied at each check.
  for (const auto& [name, text] :
       {std::pair<const char*, const std::string&>{"picture name", s.picture_name},
        {"tool label", s.tool_label},
        {"readout label", s.readout_label}}) {
    if (text.size() > 255) {
      return Broken{std::string("the ") + name + " is longer than 255 characters",
                    std::to_string(text.size()) + " characters"};
    }
  }
  return std::nullopt;
}

}  // namespace soak
