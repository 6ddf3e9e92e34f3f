// Clippings: a rectangle copied once or repeatedly with one of five
// operations (tool 6), or stretched into another rectangle (tool 11).
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "app/app.h"
#include "app/app_state.h"
#include "app/min_max.h"
#include "app/mouse.h"
#include "app/picture_store.h"
#include "app/tool.h"
#include "app/trackers/drag_state.h"
#include "platform/mouse_driver.h"
#include "tools/clipping_copy.h"
#include "tools/tools.h"

namespace tools {
namespace {

using trackers::TrackerKind;

constexpr std::int16_t kCopyTool = 6;
constexpr std::int16_t kStretchTool = 11;
constexpr std::int16_t kRepeatedMode = 1;
constexpr std::int16_t kStretchMode = 2;
constexpr std::int16_t kOutlineColour = 7;

std::optional<TrackerKind> ChooseTracker(const app::OptionVariables& o) {
  return o.clipping_mode == kStretchMode ? TrackerKind::TwoRect : TrackerKind::RectCopy;
}

void ReadOptions(const app::OptionVariables& o, app::OptionRows& c) {
  c[0] = o.clipping_mode;
  c[1] = o.paste_operation;
}

void WriteOptions(app::OptionVariables& o, const app::OptionRows& c) {
  o.clipping_mode = c[0];
  o.paste_operation = c[1];
}

// One button serves two tool numbers, by the clipping mode.
void Chosen(app::App& app) {
  app.state.tool_number =
      app.state.options.clipping_mode == kStretchMode ? kStretchTool : kCopyTool;
}

std::int16_t AsInt16(int v) {
  return static_cast<std::int16_t>(v);
}

// Tool 6: the source rectangle follows (2), then the copy outline (4); each
// left press in state 4 pastes.
void Paste(app::App& app, trackers::RectCopyTracker& t) {
  t.Hide();
  // The source's corners in order without moving the copy.
  if (t.x1 > t.x2) {
    t.cx = AsInt16(t.cx + t.x1 - t.x2);
    std::swap(t.x1, t.x2);
  }
  if (t.y1 > t.y2) {
    t.cy = AsInt16(t.cy + t.y1 - t.y2);
    std::swap(t.y1, t.y2);
  }
  const int left = t.cx + t.x1 - t.x2;
  const int top = t.cy + t.y1 - t.y2;
  const bool whole = PasteBlock(app, {t.x1, t.y1, t.x2, t.y2}, left, top,
                                static_cast<graphics::PutOp>(app.state.options.paste_operation));
  if (app.state.options.clipping_mode != kRepeatedMode) {
    app.state.drag_state = trackers::kDragIdle;
    return;
  }
  // The next stamp is taken from this copy, if all of it landed in the
  // canvas window; otherwise the last source stays the source.
  if (whole) {
    t.x1 = AsInt16(left);
    t.y1 = AsInt16(top);
    t.x2 = t.cx;
    t.y2 = t.cy;
  }
  t.Show();
}

void OnCopyCanvas(app::App& app, int x, int y, int buttons) {
  app::AppState& s = app.state;
  auto& t = s.trackers->RectCopy();
  const bool left = buttons & platform::kLeftButton;
  {
    app::MouseHideGuard hidden(app.mouse);
    switch (s.drag_state) {
      case trackers::kDragIdle:
        if (left) {
          t.SetVisibly(AsInt16(x), AsInt16(y), AsInt16(x), AsInt16(y), kOutlineColour);
          s.drag_state = trackers::kDragFollowing;
        }
        break;
      case trackers::kDragFollowing:
        if (!left) {
          t.Hide();
          s.drag_state = trackers::kDragIdle;
        } else if (app.g.imagesize(t.x1, t.y1, t.x2, t.y2) != 0) {
          t.ToggleCopy();
          s.drag_state = trackers::kDragSecondFollowing;
        }
        break;
      case trackers::kDragSecondFollowing:
        if (left) {
          Paste(app, t);
        } else {
          t.Hide();
          t.ToggleCopy();
          s.drag_state = trackers::kDragFollowing;
        }
        break;
      default:
        break;
    }
  }
  app.mouse.WaitForRelease();
}

// Tool 11: source following (2) and held (3), target following (4) and
// held (5); a left press in state 5 copies.
void Stretch(app::App& app, trackers::TwoRectTracker& t) {
  t.Hide();
  app::OrderPair(t.x1, t.x2);
  app::OrderPair(t.y1, t.y2);
  app::OrderPair(t.sx1, t.sx2);
  app::OrderPair(t.sy1, t.sy2);
  StretchBlock(app, {t.x1, t.y1, t.x2, t.y2}, {t.sx1, t.sy1, t.sx2, t.sy2},
               app.state.options.paste_operation);
  app.state.drag_state = trackers::kDragIdle;
}

void OnStretchCanvas(app::App& app, int x, int y, int buttons) {
  app::AppState& s = app.state;
  auto& t = s.trackers->TwoRect();
  const bool left = buttons & platform::kLeftButton;
  {
    app::MouseHideGuard hidden(app.mouse);
    switch (s.drag_state) {
      case trackers::kDragIdle:
        if (left) {
          t.SetVisibly(AsInt16(x), AsInt16(y), AsInt16(x), AsInt16(y), kOutlineColour);
          s.drag_state = trackers::kDragFollowing;
        }
        break;
      case trackers::kDragFollowing:
        if (left) {
          s.drag_state = trackers::kDragHeld;
        } else {
          t.Hide();
          s.drag_state = trackers::kDragIdle;
        }
        break;
      case trackers::kDragHeld:
        if (left) {
          t.StartSecond(AsInt16(x), AsInt16(y));
          s.drag_state = trackers::kDragSecondFollowing;
        } else {
          s.drag_state = trackers::kDragFollowing;
        }
        break;
      case trackers::kDragSecondFollowing:
        if (left) {
          s.drag_state = trackers::kDragSecondHeld;
        } else {
          t.DropSecond();
          s.drag_state = trackers::kDragHeld;
        }
        break;
      case trackers::kDragSecondHeld:
        if (left) {
          Stretch(app, t);
        } else {
          s.drag_state = trackers::kDragSecondFollowing;
        }
        break;
      default:
        break;
    }
  }
  app.mouse.WaitForRelease();
}

// The two tool numbers share the button; the canvas goes to the one chosen.
void OnCanvas(app::App& app, int x, int y, int buttons) {
  if (app.state.tool_number == kStretchTool) {
    OnStretchCanvas(app, x, y, buttons);
  } else {
    OnCopyCanvas(app, x, y, buttons);
  }
}

}  // namespace

const app::Tool kClippings{
    .button = app::layout::Button::Recortes,
    .number = kCopyTool,
    .label = "RECORTES",
    .options =
        {.first_icon = 38, .rows = 2, .counts = {3, 5}, .read = ReadOptions, .write = WriteOptions},
    .tracker = ChooseTracker,
    .canvas = OnCanvas,
    .chosen = Chosen,
};

}  // namespace tools
