#include "tools/styled_text.h"

#include <algorithm>
#include <array>

#include "app/app.h"
#include "graphics/fonts/stroke_font.h"
#include "tools/text.h"
#include "tools/tools.h"

namespace tools {

namespace {

// The underline lies this far below the baseline; its ring a pixel around.
constexpr int kUnderlineDrop = 4;

}  // namespace

void DrawStyledText(app::App& app, int x, int y, std::string_view text) {
  if (text.empty()) return;
  graphics::Graphics& g = app.g;
  const app::AppState& s = app.state;
  const TextState& o = app::StateOf<TextState>(app, kText);
  if (o.text_outline_option == 1) {
    g.setcolor(s.background_colour);
    struct Offset {
      int dx, dy;
    };
    // Around the two copies below: above, beside and under them.
    constexpr std::array<Offset, 6> kRing{{{0, -1}, {1, -1}, {-1, 0}, {2, 0}, {0, 1}, {1, 1}}};
    for (const Offset& d : kRing) g.outtextxy(x + d.dx, y + d.dy, text);
  }
  // Both ends of the underline at the capitals' height, the same for any
  // text, so that it runs level.
  const int under = y + g.textheight("M") + kUnderlineDrop;
  const int width = g.textwidth(text);
  if (o.text_underline_option == 1) {
    g.setcolor(s.foreground_colour);
    g.setlinestyle(graphics::kSolidLine, 0, graphics::kNormWidth);
    g.line(x, under, x + width, under);
    if (o.text_outline_option == 1) {
      g.setcolor(s.background_colour);
      g.rectangle(x - 1, under - 1, x + width + 1, under + 1);
    }
  }
  g.setcolor(s.foreground_colour);
  g.outtextxy(x, y, text);
  g.outtextxy(x + 1, y, text);
}

StyledTextArea StyledTextReach(app::App& app, int x, int y, std::string_view text) {
  graphics::Graphics& g = app.g;
  const int height = g.textheight("M");
  StyledTextArea area{x - 1, y - 1, x + g.textwidth(text) + 1, y + height + 1};
  if (const graphics::fonts::StrokeFont* font =
          graphics::fonts::StrokeFontNumber(app::StateOf<TextState>(app, kText).text_font)) {
    area.top =
        y + graphics::fonts::RowPixels(*font, font->top * graphics::fonts::kSubUnits, height) - 1;
    area.bottom =
        y + graphics::fonts::RowPixels(*font, font->bottom * graphics::fonts::kSubUnits, height) +
        1;
  }
  if (app::StateOf<TextState>(app, kText).text_underline_option == 1) {
    area.bottom = std::max(area.bottom, y + height + kUnderlineDrop + 1);
  }
  return area;
}

}  // namespace tools
