/*
 * Draws the control panel and turns button presses on it into state changes. DrawPanel paints the
 * fixed parts from the layout table, pixel constants and the icon sheet. DrawIndicators and
 * DrawScrollIndicator then paint the parts that follow the state, so they must run after it. The
 * Choose handlers store a value computed from the pointer column and repaint the indicators.
 * Colour, line style and fill style persist in the shared graphics object from one call to the
 * next.
 */
#include "app/panel.h"

#include <algorithm>

#include "app/app.h"
#include "app/panel_layout.h"
#include "app/widgets/box.h"
#include "app/widgets/frame.h"
#include "app/widgets/icon_button.h"
#include "app/widgets/text_field.h"
#include "platform/mouse_driver.h"

namespace app {
namespace {

using widgets::Region;

void PlaceBox(graphics::Graphics& g, const Region& r, int colour) {
  widgets::Box box;
  widgets::PlaceBox(g, box, r.x1, r.y1, r.x2, r.y2, colour);
}

// Sets the colour but not the line style, so the normal width must be in force.
void BlackLine(graphics::Graphics& g, int x1, int y1, int x2, int y2) {
  g.setcolor(0);
  g.line(x1, y1, x2, y2);
}

void SolidBar(graphics::Graphics& g, int x1, int y1, int x2, int y2, int colour) {
  g.setfillstyle(graphics::kSolidFill, colour);
  g.bar(x1, y1, x2, y2);
}

void ShowField(App& app, const Region& r, int colour, const std::string& text) {
  widgets::TextField field;
  widgets::SetRegion(field, r.x1, r.y1, r.x2, r.y2);
  field.colour = static_cast<widgets::Int16>(colour);
  widgets::SetFieldText(app.g, field, text);
}

void PlaceField(App& app, const Region& r, int colour, const std::string& text) {
  widgets::TextField field;
  widgets::PlaceTextField(app.g, field, r.x1, r.y1, r.x2, r.y2, colour, text);
}

}  // namespace

// Does not hide the pointer itself: the caller must have done so, as FullViewButton does before
// RedrawScreen.
void DrawPanel(App& app) {
  graphics::Graphics& g = app.g;
  const IconSheet& icons = app.icons;
  // A write mode or line style left by earlier drawing would otherwise carry over into the panel's
  // lines.
  g.setwritemode(graphics::WriteMode::Copy);
  g.setlinestyle(graphics::kSolidLine, 0, graphics::kNormWidth);

  widgets::Region panel;
  widgets::OpenPanel(g, panel, layout::kControlPanel.x1, layout::kControlPanel.y1,
                     layout::kControlPanel.x2, layout::kControlPanel.y2, 2, 14);
  PlaceField(app, layout::kNameLabel, 15, app.state.picture_name);
  PlaceField(app, layout::kToolLabel, 14, app.state.tool_label);
  PlaceField(app, layout::kReadoutLabel, 14, "");

  PlaceBox(g, layout::kPalette, 0);
  // Swatches are ten columns wide and touch: colour 0 fills 211 to 220, colour 15 fills 361 to
  // 370.
  for (int i = 0; i < 16; ++i) SolidBar(g, 211 + 10 * i, 346, 220 + 10 * i, 364, i);

  PlaceBox(g, layout::kThicknessControl, 15);
  g.setcolor(0);
  g.line(344, 377, 344, 393);
  g.setlinestyle(graphics::kSolidLine, 0, graphics::kThickWidth);
  g.line(354, 377, 354, 393);
  // Back to normal width, or the BlackLine separators below would come out three pixels thick.
  g.setlinestyle(graphics::kSolidLine, 0, graphics::kNormWidth);

  PlaceBox(g, layout::kPatternStrip, 15);
  for (int i = 0; i < 12; ++i) {
    g.setfillstyle(i, 15);
    g.bar(211 + 10 * i, 376, 220 + 10 * i, 394);
  }

  PlaceBox(g, layout::kZoomPanel, 0);

  for (const layout::IconButtonPlace& place : layout::kIconButtons) {
    widgets::Region region;
    widgets::PlaceIconButton(g, region, place.x, place.y, icons.ToolIcon(place.icon));
  }

  PlaceBox(g, layout::kScrollControl, 15);
  BlackLine(g, 390, 375, 410, 375);
  BlackLine(g, 390, 390, 410, 390);
  // Icons 1 and 5 are the up and down arrows of the clockwise set drawn below.
  g.putimage(395, 363, icons.ArrowIcon(1), graphics::PutOp::Copy);
  g.putimage(395, 393, icons.ArrowIcon(5), graphics::PutOp::Copy);

  PlaceBox(g, layout::kMagnifierArrows, 15);
  BlackLine(g, 420, 375, 466, 375);
  BlackLine(g, 420, 390, 466, 390);
  BlackLine(g, 435, 360, 435, 405);
  BlackLine(g, 450, 360, 450, 405);
  // Clockwise from up.
  constexpr int kArrowPlaces[8][2] = {{438, 363}, {453, 363}, {453, 378}, {453, 393},
                                      {438, 393}, {423, 393}, {423, 378}, {423, 363}};
  for (int i = 0; i < 8; ++i) {
    g.putimage(kArrowPlaces[i][0], kArrowPlaces[i][1], icons.ArrowIcon(i + 1),
               graphics::PutOp::Copy);
  }

  g.setcolor(0);
  g.rectangle(439, 315, 461, 350);
  // DrawIndicators covers this grey except column 450 and row 331, which remain as dividers
  // between its three samples.
  SolidBar(g, 440, 316, 460, 349, 8);
  g.setcolor(0);
  g.rectangle(419, 315, 436, 335);
  SolidBar(g, 420, 316, 435, 334, 15);

  g.putimage(layout::kNamePlateX, layout::kNamePlateY, icons.name_plate, graphics::PutOp::Copy);
}

void DrawIndicators(App& app) {
  graphics::Graphics& g = app.g;
  const AppState& s = app.state;
  MouseHideGuard hidden(app.mouse);
  SolidBar(g, 440, 316, 449, 330, s.foreground_colour);
  SolidBar(g, 451, 316, 460, 330, s.background_colour);
  g.setfillstyle(s.fill_pattern, s.background_colour);
  g.bar(440, 332, 460, 349);
  // A thick white line clears the old sample first.
  g.setwritemode(graphics::WriteMode::Copy);
  g.setcolor(15);
  g.setlinestyle(graphics::kSolidLine, 0, graphics::kThickWidth);
  g.line(428, 318, 428, 332);
  g.setcolor(0);
  // Without the white pass, going from thickness 3 to 1 would leave columns 427 and 429 black.
  g.setlinestyle(graphics::kSolidLine, 0, s.line_thickness);
  g.line(428, 318, 428, 332);
  g.setlinestyle(graphics::kSolidLine, 0, graphics::kNormWidth);
  g.setfillstyle(graphics::kSolidFill, 15);
}

// The white bar erases the old marker. The marker is ten rows tall in a track of fourteen, so band
// 4 puts it at 380 to 389, the track's end. The caller hides the pointer, as ScrollBand does.
void DrawScrollIndicator(App& app) {
  const int band = app.state.band;
  SolidBar(app.g, 391, 376, 409, 389, 15);
  SolidBar(app.g, 391, 376 + band, 409, 385 + band, 9);
}

void ShowNameLabel(App& app) {
  ShowField(app, layout::kNameLabel, 15, app.state.picture_name);
}
void ShowToolLabel(App& app) {
  ShowField(app, layout::kToolLabel, 14, app.state.tool_label);
}
void ShowReadoutLabel(App& app) {
  ShowField(app, layout::kReadoutLabel, 14, app.state.readout_label);
}

// The division starts at the box's left edge, so the last column of each
// swatch picks the next colour.
void ChooseColour(App& app, int pointer_x, int buttons) {
  // Column 370 would give 16, hence the upper limit; there is no lower one, so the pointer must be
  // within the box.
  const int colour = std::min((pointer_x - 210) / 10, 15);
  // The left button wins when several are held; without it the background changes.
  if (buttons & platform::kLeftButton) {
    app.state.foreground_colour = static_cast<Int16>(colour);
  } else {
    app.state.background_colour = static_cast<Int16>(colour);
  }
  DrawIndicators(app);
}

void ChoosePattern(App& app, int pointer_x) {
  // Same ten-column division as the palette, limited to 11, the last pattern drawn on the strip.
  app.state.fill_pattern = static_cast<Int16>(std::min((pointer_x - 210) / 10, 11));
  DrawIndicators(app);
}

void ChooseThickness(App& app, int pointer_x) {
  // The samples stand at columns 344 and 354: 350 still picks the thin one, 351 the thick. The
  // value is later passed to setlinestyle as the width.
  app.state.line_thickness = pointer_x <= 350 ? 1 : 3;
  DrawIndicators(app);
}

}  // namespace app
