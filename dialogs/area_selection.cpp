#include "dialogs/area_selection.h"

#include "app/min_max.h"
#include "graphics/saved_state.h"

namespace dialogs {
namespace {

constexpr int kCell = 8;
constexpr int kLeft = 1;
constexpr int kRight = 2;
constexpr int kScreenRight = 639;
constexpr int kScreenBottom = 479;

enum class Stage { NoCorner, Following, Held, Finished };

int CellStart(int v) {
  return v - v % kCell;
}
int CellEnd(int v) {
  return CellStart(v) + kCell - 1;
}

// The rectangle in XOR: drawn twice, it is gone.
class XorRectangle {
 public:
  explicit XorRectangle(graphics::Graphics& g) : g_(g), saved_(g) {
    g_.setcolor(15);
    g_.setlinestyle(graphics::kSolidLine, 0, graphics::kNormWidth);
    g_.setwritemode(graphics::WriteMode::Xor);
  }
  // A rectangle still shown when the interaction is left some other way
  // is taken off.
  ~XorRectangle() {
    if (shown_) Draw(x1_, y1_, x2_, y2_);
  }
  XorRectangle(const XorRectangle&) = delete;
  XorRectangle& operator=(const XorRectangle&) = delete;

  void Draw(int x1, int y1, int x2, int y2) {
    g_.setwritemode(graphics::WriteMode::Xor);
    g_.setcolor(15);
    g_.rectangle(x1, y1, x2, y2);
    shown_ = !shown_;
    x1_ = x1, y1_ = y1, x2_ = x2, y2_ = y2;
  }

 private:
  graphics::Graphics& g_;
  graphics::SavedState saved_;
  bool shown_ = false;
  int x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
};

// One pass of the pointer: where it is, which buttons are down, whether it
// moved since the pass before.
struct Pass {
  int x = 0;
  int y = 0;
  int buttons = 0;
  bool moved = false;
};

class PointerPasses {
 public:
  explicit PointerPasses(app::Mouse& mouse) : mouse_(mouse) { mouse_.MousePosition(x_, y_); }
  Pass Next() {
    Pass pass;
    mouse_.MousePosition(pass.x, pass.y);
    pass.buttons = mouse_.MouseButtons();
    pass.moved = pass.x != x_ || pass.y != y_;
    x_ = pass.x;
    y_ = pass.y;
    return pass;
  }

 private:
  app::Mouse& mouse_;
  int x_ = 0;
  int y_ = 0;
};

void SetAll(Int16& x1, Int16& y1, Int16& x2, Int16& y2, int v) {
  x1 = y1 = x2 = y2 = static_cast<Int16>(v);
}

}  // namespace

void WidenToCells(Int16& x1, Int16& y1, Int16& x2, Int16& y2) {
  app::OrderPair(x1, x2);
  app::OrderPair(y1, y2);
  x1 = static_cast<Int16>(CellStart(x1));
  y1 = static_cast<Int16>(CellStart(y1));
  x2 = static_cast<Int16>(CellEnd(x2));
  y2 = static_cast<Int16>(CellEnd(y2));
}

void SelectArea(app::App& app, Int16& x1, Int16& y1, Int16& x2, Int16& y2) {
  app::Mouse& mouse = app.mouse;
  XorRectangle rectangle(app.g);
  mouse.MouseShow();
  mouse.WaitForRelease();
  PointerPasses passes(mouse);
  Stage stage = Stage::NoCorner;
  while (stage != Stage::Finished) {
    const Pass p = passes.Next();
    if (p.buttons == 0 && !p.moved) continue;
    if (stage == Stage::Following) {
      mouse.MouseHide();
      rectangle.Draw(x1, y1, x2, y2);
      x2 = static_cast<Int16>(CellEnd(p.x));
      y2 = static_cast<Int16>(CellEnd(p.y));
      rectangle.Draw(x1, y1, x2, y2);
      mouse.MouseShow();
    }
    if (p.buttons == 0) continue;
    const bool left = (p.buttons & kLeft) != 0;
    const bool right_alone = p.buttons == kRight;
    if (stage == Stage::NoCorner) {
      if (left) {
        x1 = x2 = static_cast<Int16>(CellStart(p.x));
        y1 = y2 = static_cast<Int16>(CellStart(p.y));
        mouse.MouseHide();
        rectangle.Draw(x1, y1, x2, y2);
        mouse.MouseShow();
        stage = Stage::Following;
      } else if (right_alone) {
        SetAll(x1, y1, x2, y2, -1);
        mouse.MouseHide();
        stage = Stage::Finished;
      }
    } else if (stage == Stage::Following) {
      if (left) {
        stage = Stage::Held;
      } else if (right_alone) {
        mouse.MouseHide();
        rectangle.Draw(x1, y1, x2, y2);
        mouse.MouseShow();
        stage = Stage::NoCorner;
      }
    } else if (stage == Stage::Held) {
      if (left) {
        mouse.MouseHide();
        rectangle.Draw(x1, y1, x2, y2);
        // Dragged up or to the left, the snapped corners lie inside their
        // cells the wrong way round; the area takes the whole cells.
        WidenToCells(x1, y1, x2, y2);
        stage = Stage::Finished;
      } else if (right_alone) {
        stage = Stage::Following;
      }
    }
    mouse.WaitForRelease();
  }
}

void PlaceRectangle(app::App& app, Int16& x1, Int16& y1, Int16& x2, Int16& y2) {
  app::Mouse& mouse = app.mouse;
  XorRectangle rectangle(app.g);
  // A rectangle that could never fit is not offered.
  if (x2 - x1 > kScreenRight || y2 - y1 > kScreenBottom || x1 < 0 || y1 < 0) {
    SetAll(x1, y1, x2, y2, -1);
    mouse.MouseShow();
    return;
  }
  mouse.MouseSetPosition(x1, y1);
  rectangle.Draw(x1, y1, x2, y2);
  mouse.MouseShow();
  mouse.WaitForRelease();
  PointerPasses passes(mouse);
  Stage stage = Stage::Following;
  while (stage != Stage::Finished) {
    const Pass p = passes.Next();
    if (p.buttons == 0 && !p.moved) continue;
    if (stage == Stage::Following) {
      const int nx = CellStart(p.x);
      const int ny = CellStart(p.y);
      if (x2 - x1 + nx <= kScreenRight && y2 - y1 + ny <= kScreenBottom) {
        mouse.MouseHide();
        rectangle.Draw(x1, y1, x2, y2);
        x2 = static_cast<Int16>(x2 - x1 + nx);
        y2 = static_cast<Int16>(y2 - y1 + ny);
        x1 = static_cast<Int16>(nx);
        y1 = static_cast<Int16>(ny);
        rectangle.Draw(x1, y1, x2, y2);
        mouse.MouseShow();
      }
    }
    if (p.buttons == 0) continue;
    const bool left = (p.buttons & kLeft) != 0;
    const bool right_alone = p.buttons == kRight;
    if (stage == Stage::Following) {
      if (left) {
        stage = Stage::Held;
      } else if (right_alone) {
        mouse.MouseHide();
        rectangle.Draw(x1, y1, x2, y2);
        mouse.MouseShow();
        SetAll(x1, y1, x2, y2, -1);
        stage = Stage::Finished;
      }
    } else if (stage == Stage::Held) {
      if (left) {
        mouse.MouseHide();
        rectangle.Draw(x1, y1, x2, y2);
        app::OrderPair(x1, x2);
        app::OrderPair(y1, y2);
        stage = Stage::Finished;
      } else if (right_alone) {
        stage = Stage::Following;
      }
    }
    mouse.WaitForRelease();
  }
}

}  // namespace dialogs
