/*
 * Walks the sine and cosine tables once, with the pen starting at (cx + rx, cy), and joins each
 * vertex to the one before.
 */
#include "app/trackers/xor_ellipse.h"

#include "app/trackers/angle_table.h"

namespace trackers {

void XorEllipse(graphics::Graphics& graphics, int cx, int cy, int rx, int ry) {
  const AngleTable& sines = SinTable();
  const AngleTable& cosines = CosTable();
  graphics.moveto(cx + rx, cy);
  for (int i = 0; i <= kAngleSteps; ++i) {
    // Truncation toward zero, as the conversion does.
    const int x = static_cast<int>(rx * cosines[i] + cx);
    // The centre is added before truncation: 100 - 0.4 becomes 99, not 100.
    const int y = static_cast<int>(ry * sines[i] + cy);
    graphics.putpixel(x, y, graphics.getcolor() ^ graphics.getpixel(x, y));
    graphics.lineto(x, y);
  }
}

}  // namespace trackers
