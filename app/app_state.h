#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "app/picture_store.h"
#include "app/trackers/drag_state.h"
#include "app/trackers/tracker_set.h"

namespace app {

struct Tool;

using Int16 = std::int16_t;

// The tool and print options chosen in the options dialog.
struct OptionVariables {
  Int16 box_fill_option = 0;
  Int16 box_shape_option = 0;
  Int16 brush_shape = 0;
  Int16 brush_size = 0;
  Int16 colour_mode = 0;
  Int16 ellipse_flag = 0;
  Int16 filled_flag = 0;
  Int16 text_font = 1;
  Int16 text_outline_option = 0;
  Int16 text_underline_option = 0;
  Int16 clipping_mode = 0;
  Int16 paste_operation = 0;
  Int16 polygon_fill_option = 0;
  Int16 effect_number = 0;
  Int16 grey_option = 0;
  Int16 print_area_option = 0;
  Int16 print_polarity = 0;
  Int16 print_scale = 0;
};

// The lines tool's chain under way: whether its last fixed point is
// already painted, so that a chain held still draws nothing new.
struct LineChainState {
  bool last_point_painted = false;
};

// The pencil's own pseudo-random generator, seeded the same way on every
// run so that the same strokes give the same picture, and its last stamp: a
// brush held still is stamped again only at a fixed pace.
struct PencilState {
  std::minstd_rand random{1};
  bool stamped = false;
  Int16 last_x = 0;
  Int16 last_y = 0;
  Int16 last_buttons = 0;
  std::uint64_t last_ms = 0;
};

// The spirals tool: when a handle lay beyond the screen's edge, the pointer
// was put at the edge; until the pointer leaves that place, the parameters
// saved here stand, not what the clamped pointer would make of them.
struct SpiralHandleState {
  bool clamped = false;
  Int16 pointer_x = 0;
  Int16 pointer_y = 0;
  Int16 x1 = 0;
  Int16 y1 = 0;
  Int16 x2 = 0;
  Int16 y2 = 0;
  Int16 d = 0;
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
  Int16 magnifier_x = 10;
  Int16 magnifier_y = 10;
  Int16 line_thickness = 1;
  Int16 fill_pattern = 1;
  Int16 band = 0;
  trackers::DragState drag_state = trackers::kDragIdle;
  Int16 tool_number = 1;
  // The selected tool; start-up chooses the pencil.
  const Tool* tool = nullptr;
  Int16 background_colour = 0;
  Int16 foreground_colour = 15;
  std::string tool_label = "LAPIZ";
  std::string picture_name = "SIN.NOMBRE";
  std::string readout_label;
  OptionVariables options;
  // What the drawing tools keep between passes of the main loop.
  LineChainState line_chain;
  PencilState pencil;
  SpiralHandleState spiral_handle;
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
};

}  // namespace app
