/*
 * Keeps the readout label in step with the pointer. UpdateReadout turns the pointer into a picture
 * pixel, formats it with ReadoutText and draws it, or shows the name of the measure when the
 * pointer is off the picture. The last pixel, the last text and the measure_name_shown flag in the
 * shared state decide whether a pass draws at all.
 */
#include "app/readout.h"

#include <cstdio>
#include <utility>

#include "app/app.h"
#include "app/panel.h"
#include "app/panel_layout.h"
#include "app/tool.h"
#include "app/widgets/region.h"

namespace app {
namespace {

constexpr std::size_t kMostReadoutChars = 10;

std::string Cut(std::string text) {
  if (text.size() > kMostReadoutChars) text.resize(kMostReadoutChars);
  return text;
}

// At least four characters, so two pieces and the space between them make nine: column 5, row 12
// gives "  5p  12p".
std::string PointsPiece(int value) {
  char piece[16];
  std::snprintf(piece, sizeof piece, "%3dp", value);
  return Cut(piece);
}

// Five characters up to 99.9, so two pieces fill the ten exactly and need no space between them.
std::string CentimetresPiece(double value) {
  char piece[32];
  std::snprintf(piece, sizeof piece, "%4.1fc", value);
  return Cut(piece);
}

void ShowMeasureName(App& app) {
  app.state.readout_label = app.state.centimetres ? "CENTIMET." : "PUNTOS";
  // Forgets the pixel, so the next pass over the picture formats it again even if the pointer has
  // not moved.
  app.state.readout_pixel.reset();
  MouseHideGuard hidden(app.mouse);
  ShowReadoutLabel(app);
}

}  // namespace

std::string ReadoutText(int column, int row, bool centimetres, double x_factor, double y_factor) {
  if (centimetres)
    return Cut(CentimetresPiece(column * x_factor) + CentimetresPiece(row * y_factor));
  return Cut(PointsPiece(column) + " " + PointsPiece(row));
}

void UpdateReadout(App& app) {
  AppState& s = app.state;
  const int x = s.pointer_x;
  const int y = s.pointer_y;
  int column = 0;
  int row = 0;
  const bool on_canvas = widgets::InRegion(layout::kCanvasWindow, x, y);
  if (on_canvas) {
    column = x;
    // With band 2, canvas row 10 is picture row 100.
    row = kBandRows * s.band + y;
  }
  // The tool is asked only when the pointer is off the canvas; its hook then fills in column and
  // row.
  const bool on_picture = on_canvas || (app.tool && app.tool->panel_pixel &&
                                        app.tool->panel_pixel(app, x, y, column, row));
  if (!on_picture) {
    // The name is drawn once on leaving the picture, not on every pass.
    if (!s.measure_name_shown) {
      ShowMeasureName(app);
      s.measure_name_shown = true;
    }
    return;
  }
  // The main loop passes here many times for each move of the pointer, and
  // on every pass while a button is held: the pixel the label already shows
  // is not formatted again, and only a new text is drawn.
  const ReadoutPixel pixel{column, row, s.centimetres, s.x_factor, s.y_factor};
  if (!s.measure_name_shown && s.readout_pixel == pixel) return;
  s.readout_pixel = pixel;
  std::string text = ReadoutText(column, row, s.centimetres, s.x_factor, s.y_factor);
  // Neighbouring pixels can share a text in centimetres: at 0.0365, columns 101 and 102 both read
  // 3.7.
  if (!s.measure_name_shown && text == s.readout_label) return;
  s.measure_name_shown = false;
  s.readout_label = std::move(text);
  MouseHideGuard hidden(app.mouse);
  ShowReadoutLabel(app);
}

void SwitchMeasure(App& app) {
  app.state.centimetres = !app.state.centimetres;
  ShowMeasureName(app);
  // Waits out the click, so that a button still held does not switch the measure again.
  app.mouse.WaitForRelease();
}

void SetReadoutFactors(App& app, int print_scale) {
  static constexpr double kFactors[4][2] = {
      {0.0365, 0.0355}, {0.0355, 0.0365}, {0.021, 0.0175}, {0.0175, 0.021}};
  // The mask keeps the index within the four rows; a scale of 4 uses row 0.
  app.state.x_factor = kFactors[print_scale & 3][0];
  app.state.y_factor = kFactors[print_scale & 3][1];
}

}  // namespace app
