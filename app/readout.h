#pragma once

#include <string>

namespace app {

struct App;

// The readout label: the pointer's picture pixel in points or centimetres
// while it is over the canvas (or the zoom panel of the magnifier), else
// the name of the measure.
void UpdateReadout(App& app);
// A click on the label switches between points and centimetres.
void SwitchMeasure(App& app);
// The centimetres per pixel of a print scale.
void SetReadoutFactors(App& app, int print_scale);

// The readout text of a picture pixel.
std::string ReadoutText(int column, int row, bool centimetres, double x_factor, double y_factor);

}  // namespace app
