#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/picture_change.h"
#include "app/picture_store.h"
#include "app/trackers/drag_state.h"
#include "app/trackers/tracker_set.h"

namespace app {

using Int16 = std::int16_t;

// The options that several parts share: the print button's, which the
// readout's scale follows too. A tool's own options live in its state.
struct OptionVariables {
  Int16 print_area_option = 0;
  Int16 print_polarity = 0;
  Int16 print_scale = 0;
};

// A picture pixel as the readout shows it: its column and row in the
// measure and scale of the moment.
struct ReadoutPixel {
  int column = 0;
  int row = 0;
  bool centimetres = false;
  double x_factor = 0;
  double y_factor = 0;
  bool operator==(const ReadoutPixel&) const = default;
};

// The one application state of the run. Texts are code page 437.
struct AppState {
  bool quit = false;
  bool measure_name_shown = false;
  Int16 pointer_x = 0;
  Int16 pointer_y = 0;
  Int16 last_x = -1;
  Int16 last_y = -1;
  Int16 buttons = 0;
  Int16 line_thickness = 1;
  Int16 fill_pattern = 1;
  Int16 band = 0;
  trackers::DragState drag_state = trackers::kDragIdle;
  Int16 tool_number = 1;
  Int16 background_colour = 0;
  Int16 foreground_colour = 15;
  std::string tool_label = "LAPIZ";
  std::string picture_name = "SIN.NOMBRE";
  std::string readout_label;
  // What the readout label's text was made from, none while it shows the
  // measure's name: the main loop asks for the readout on every pass, and a
  // pixel the label already shows is not formatted again.
  std::optional<ReadoutPixel> readout_pixel;
  OptionVariables options;
  bool centimetres = false;
  double x_factor = 0.0365;
  double y_factor = 0.0355;
  // The nine trackers and the current one, from start-up to the end.
  std::unique_ptr<trackers::TrackerSet> trackers;
  // The whole picture, all black at start.
  std::unique_ptr<PicturePlanes> planes;
  // A digest of the planes as they were last saved to or loaded from a
  // file, none before the first: a picture that differs from it (and is not
  // all black) would be lost if the run ended now.
  std::optional<std::uint64_t> kept_picture_digest;
  // What the window's title marks, and the picture's part of the title as
  // the window was last given it (`app/window_title.h`).
  PictureChange picture_change = PictureChange::Unchanged;
  std::string window_title;
};

}  // namespace app
