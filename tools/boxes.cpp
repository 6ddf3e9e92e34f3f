// Boxes: plain, patterned and gradient fills in a rectangle or square.
#include "tools/boxes.h"

#include <algorithm>
#include <array>
#include <utility>

#include "app/app.h"
#include "app/app_state.h"
#include "app/panel_layout.h"
#include "app/tool.h"
#include "app/trackers/tracker.h"
#include "tools/confirm_gesture.h"
#include "tools/dither.h"
#include "tools/tools.h"

namespace tools {

namespace {

using trackers::TrackerKind;

constexpr int kRowBytes = 80;

std::unique_ptr<app::ToolState> MakeState() {
  return std::make_unique<BoxesState>();
}

std::optional<TrackerKind> ChooseTracker(const app::ToolState& state) {
  const auto& o = app::As<BoxesState>(state);
  return o.box_shape_option == 1 ? TrackerKind::Square : TrackerKind::Rect;
}

void ReadOptions(const app::ToolState& state, app::OptionRows& c) {
  const auto& o = app::As<BoxesState>(state);
  c[0] = o.box_fill_option;
  c[1] = o.box_shape_option;
}

void WriteOptions(app::ToolState& state, const app::OptionRows& c) {
  auto& o = app::As<BoxesState>(state);
  o.box_fill_option = c[0];
  o.box_shape_option = c[1];
}

enum class Gradient { Horizontal, Vertical };

// One image row of the gradient as putimage takes it: the header, the four
// planes of the row, the two closing bytes.
class GradientRow {
 public:
  GradientRow(int left, int right) : width_(right - left + 1), bytes_((width_ + 7) / 8) {
    image_[0] = static_cast<std::uint8_t>((width_ - 1) & 0xFF);
    image_[1] = static_cast<std::uint8_t>((width_ - 1) >> 8);
  }

  // Sets the planes from the pixels that take colourA (bits of `first`,
  // bit 7 of each byte the leftmost pixel).
  void Paint(const std::array<std::uint8_t, kRowBytes>& first, int colourA, int colourB) {
    const std::uint8_t tail = static_cast<std::uint8_t>(0xFF << (bytes_ * 8 - width_));
    std::uint8_t* out = image_.data() + 4;
    for (int k = 0; k < 4; ++k) {
      const std::uint8_t a = (colourA >> k) & 1 ? 0xFF : 0x00;
      const std::uint8_t b = (colourB >> k) & 1 ? 0xFF : 0x00;
      for (int q = 0; q < bytes_; ++q) {
        out[q] = static_cast<std::uint8_t>((first[q] & a) | (~first[q] & b));
      }
      out[bytes_ - 1] &= tail;
      out += bytes_;
    }
    out[0] = out[1] = 0;
  }

  std::span<const std::uint8_t> Image() const {
    return std::span(image_).first(static_cast<std::size_t>(4 * bytes_ + 6));
  }

 private:
  int width_;
  int bytes_;
  std::array<std::uint8_t, 4 + 4 * kRowBytes + 2> image_{};
};

// The gradient of a box whose corners are ordered: every pixel in the
// colour DitherPixel(x, y, background, foreground, a, b) gives it, with
// the weights from the box's edges. Only the part in the canvas window is
// computed, a row image at a time: the same pixels, without a call per
// pixel.
void DrawGradient(graphics::Graphics& g, const trackers::Tracker& t, Gradient kind, int colourA,
                  int colourB) {
  constexpr widgets::Region kWindow = app::layout::kCanvasWindow;
  const int left = std::max<int>(t.x1, kWindow.x1);
  const int right = std::min<int>(t.x2, kWindow.x2);
  const int top = std::max<int>(t.y1, kWindow.y1);
  const int bottom = std::min<int>(t.y2, kWindow.y2);
  if (left > right || top > bottom) return;
  const auto weight = [](int from, int at, int to) {
    return std::pair{static_cast<std::int16_t>(at - from), static_cast<std::int16_t>(to - at)};
  };
  // Whether pixel (x, y) with the given weights takes colourA.
  const auto takes_a = [](int x, int y, std::pair<std::int16_t, std::int16_t> w) {
    if (w.first == 0 && w.second == 0) return false;
    return DitherQuota(w.first, w.second) > static_cast<std::uint16_t>(DitherThreshold(x, y));
  };
  GradientRow row(left, right);
  std::array<std::uint8_t, kRowBytes> first{};
  const auto set_bits = [&](int y, auto weights_at) {
    first.fill(0);
    for (int x = left; x <= right; ++x) {
      const int i = x - left;
      if (takes_a(x, y, weights_at(x))) first[i >> 3] |= static_cast<std::uint8_t>(0x80 >> (i & 7));
    }
  };
  if (kind == Gradient::Horizontal) {
    // The weights depend on x only, so rows eight apart are the same.
    std::array<GradientRow, 8> rows{row, row, row, row, row, row, row, row};
    for (int y = top; y <= std::min(bottom, top + 7); ++y) {
      set_bits(y, [&](int x) { return weight(t.x1, x, t.x2); });
      rows[y & 7].Paint(first, colourA, colourB);
    }
    for (int y = top; y <= bottom; ++y)
      g.putimage(left, y, rows[y & 7].Image(), graphics::PutOp::Copy);
    return;
  }
  // The weights depend on y only: a row repeats one byte of the matrix's
  // row, turned to where the image begins.
  const int turn = left & 7;
  for (int y = top; y <= bottom; ++y) {
    const auto w = weight(t.y1, y, t.y2);
    unsigned screen_byte = 0;
    for (int j = 0; j < 8; ++j) {
      if (takes_a(j, y, w)) screen_byte |= 0x80u >> j;
    }
    const auto image_byte =
        static_cast<std::uint8_t>(((screen_byte << turn) | (screen_byte >> (8 - turn))) & 0xFF);
    first.fill(image_byte);
    row.Paint(first, colourA, colourB);
    g.putimage(left, y, row.Image(), graphics::PutOp::Copy);
  }
}

void OrderCorners(trackers::Tracker& t) {
  if (t.x1 > t.x2) std::swap(t.x1, t.x2);
  if (t.y1 > t.y2) std::swap(t.y1, t.y2);
}

// The box as the fill option says; the outline, in the foreground colour,
// only for the even options and over the fill.
AfterAction DrawBox(app::App& app, trackers::Tracker& t) {
  const app::AppState& s = app.state;
  graphics::Graphics& g = app.g;
  g.setfillstyle(s.fill_pattern, s.background_colour);
  g.setcolor(s.foreground_colour);
  g.setwritemode(graphics::WriteMode::Copy);
  g.setlinestyle(graphics::kSolidLine, 0, s.line_thickness);
  const int option = app::StateOf<BoxesState>(app, kBoxes).box_fill_option;
  switch (option) {
    case 1:
    case 2:
      g.bar(t.x1, t.y1, t.x2, t.y2);
      break;
    case 3:
    case 4:
      OrderCorners(t);
      DrawGradient(g, t, Gradient::Horizontal, s.background_colour, s.foreground_colour);
      break;
    case 5:
    case 6:
      OrderCorners(t);
      DrawGradient(g, t, Gradient::Vertical, s.background_colour, s.foreground_colour);
      break;
    default:
      break;
  }
  if (option % 2 == 0) g.rectangle(t.x1, t.y1, t.x2, t.y2);
  return AfterAction::End;
}

void OnCanvas(app::App& app, int x, int y, int buttons) {
  ConfirmTwiceGesture(app, x, y, buttons, DrawBox);
}

}  // namespace

const app::Tool kBoxes{
    .button = app::layout::Button::Cuadros,
    .number = 0,
    .label = "CUADROS",
    .make_state = MakeState,
    .options = {.icons = {.first_icon = 1, .rows = 2, .counts = {7, 2}},
                .read = ReadOptions,
                .write = WriteOptions},
    .tracker = ChooseTracker,
    .canvas = OnCanvas,
};

}  // namespace tools
