#include "dialogs/area_selection.h"

#include "app/min_max.h"
#include "app/widgets/modal_pointer.h"
#include "graphics/saved_state.h"
#include "platform/mouse_driver.h"
#include "platform/vga.h"

namespace dialogs {
namespace {

using widgets::Region;

constexpr int kCell = 8;
constexpr int kScreenRight = platform::kScreenWidth - 1;
constexpr int kScreenBottom = platform::kScreenHeight - 1;

enum class Stage { NoCorner, Following, Held, Finished };

// SelectArea drags a corner from an anchor; PlaceRectangle moves a
// rectangle of fixed size.
enum class Mark { Area, Placement };

int CellStart(int v) {
  return v - v % kCell;
}
int CellEnd(int v) {
  return CellStart(v) + kCell - 1;
}

Int16 ToInt16(int v) {
  return static_cast<Int16>(v);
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
    if (shown_) Draw(drawn_);
  }
  XorRectangle(const XorRectangle&) = delete;
  XorRectangle& operator=(const XorRectangle&) = delete;

  void Draw(const Region& r) {
    g_.setwritemode(graphics::WriteMode::Xor);
    g_.setcolor(15);
    g_.rectangle(r.x1, r.y1, r.x2, r.y2);
    shown_ = !shown_;
    drawn_ = r;
  }

 private:
  graphics::Graphics& g_;
  graphics::SavedState saved_;
  bool shown_ = false;
  Region drawn_;
};

// The pointer loop of both interactions. In Following the rectangle goes
// with the pointer; a left click holds it, a second confirms it; the right
// button alone steps back: from Held to Following, from Following to a new
// first corner (an area) or out (a placement), before any corner out. Each
// click acts once.
std::optional<Region> MarkRectangle(app::App& app, Mark mark, XorRectangle& rectangle,
                                    widgets::ModalPointer& pointer, Region r, Stage stage) {
  std::optional<Region> result;
  while (stage != Stage::Finished) {
    const widgets::PointerPass p = pointer.NextPass();
    if (stage == Stage::Following) {
      if (mark == Mark::Area) {
        const app::MouseHideGuard hidden(app.mouse);
        rectangle.Draw(r);
        r.x2 = ToInt16(CellEnd(p.x));
        r.y2 = ToInt16(CellEnd(p.y));
        rectangle.Draw(r);
      } else {
        // A place where the rectangle would reach past the screen leaves it
        // where it is, in both directions.
        const int nx = CellStart(p.x);
        const int ny = CellStart(p.y);
        if (r.x2 - r.x1 + nx <= kScreenRight && r.y2 - r.y1 + ny <= kScreenBottom) {
          const app::MouseHideGuard hidden(app.mouse);
          rectangle.Draw(r);
          r = Region{ToInt16(nx), ToInt16(ny), ToInt16(r.x2 - r.x1 + nx),
                     ToInt16(r.y2 - r.y1 + ny)};
          rectangle.Draw(r);
        }
      }
    }
    if (p.buttons == 0) continue;
    const bool left = (p.buttons & platform::kLeftButton) != 0;
    const bool right_alone = p.buttons == platform::kRightButton;
    if (stage == Stage::NoCorner) {
      if (left) {
        r.x1 = r.x2 = ToInt16(CellStart(p.x));
        r.y1 = r.y2 = ToInt16(CellStart(p.y));
        const app::MouseHideGuard hidden(app.mouse);
        rectangle.Draw(r);
        stage = Stage::Following;
      } else if (right_alone) {
        pointer.Hide();
        stage = Stage::Finished;
      }
    } else if (stage == Stage::Following) {
      if (left) {
        stage = Stage::Held;
      } else if (right_alone) {
        {
          const app::MouseHideGuard hidden(app.mouse);
          rectangle.Draw(r);
        }
        stage = mark == Mark::Area ? Stage::NoCorner : Stage::Finished;
      }
    } else if (stage == Stage::Held) {
      if (left) {
        pointer.Hide();
        rectangle.Draw(r);
        // Dragged up or to the left, the snapped corners of an area lie
        // inside their cells the wrong way round; the area takes the whole
        // cells. A placement keeps its size.
        if (mark == Mark::Area) {
          result = WidenToCells(r);
        } else {
          app::OrderPair(r.x1, r.x2);
          app::OrderPair(r.y1, r.y2);
          result = r;
        }
        stage = Stage::Finished;
      } else if (right_alone) {
        stage = Stage::Following;
      }
    }
    pointer.WaitForRelease();
  }
  return result;
}

}  // namespace

Region WidenToCells(Region area) {
  app::OrderPair(area.x1, area.x2);
  app::OrderPair(area.y1, area.y2);
  return Region{ToInt16(CellStart(area.x1)), ToInt16(CellStart(area.y1)), ToInt16(CellEnd(area.x2)),
                ToInt16(CellEnd(area.y2))};
}

std::optional<Region> SelectArea(app::App& app) {
  XorRectangle rectangle(app.g);
  widgets::ModalPointer pointer(app.machine.mouse);
  pointer.Show();
  pointer.WaitForRelease();
  return MarkRectangle(app, Mark::Area, rectangle, pointer, Region{}, Stage::NoCorner);
}

std::optional<Region> PlaceRectangle(app::App& app, const Region& start) {
  XorRectangle rectangle(app.g);
  if (start.x2 - start.x1 > kScreenRight || start.y2 - start.y1 > kScreenBottom || start.x1 < 0 ||
      start.y1 < 0) {
    return std::nullopt;
  }
  widgets::ModalPointer pointer(app.machine.mouse);
  app.mouse.MouseSetPosition(start.x1, start.y1);
  rectangle.Draw(start);
  pointer.Show();
  pointer.WaitForRelease();
  return MarkRectangle(app, Mark::Placement, rectangle, pointer, start, Stage::Following);
}

}  // namespace dialogs
