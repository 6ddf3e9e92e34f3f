#include "app/mouse.h"

namespace app {

// The driver answers AX = FFFFh when a mouse is there, 0 when not.
int Mouse::MouseReset() {
  return driver_.Reset() ? 0xFFFF : 0;
}

void Mouse::MousePosition(int& x, int& y) {
  const platform::PointerPosition p = driver_.Position();
  x = p.x;
  y = p.y;
}

}  // namespace app
