#pragma once

#include <cstdint>

namespace platform {

// Button bits as the DOS mouse driver reports them.
inline constexpr int kLeftButton = 1;
inline constexpr int kRightButton = 2;
inline constexpr int kMiddleButton = 4;

struct PointerPosition {
  int x = 0;
  int y = 0;
  friend bool operator==(const PointerPosition&, const PointerPosition&) = default;
};

// The DOS mouse driver (INT 33h, functions 0 to 4). Positions are screen
// pixels of the 640 x 480 mode. The pointer is drawn by the machine, never
// into video memory.
class MouseDriver {
 public:
  virtual ~MouseDriver() = default;

  // Function 0: true when a mouse is present. Leaves the pointer hidden
  // with the visibility counter at -1.
  virtual bool Reset() = 0;
  // Functions 1 and 2: the counter rises by one up to 0 and falls by one;
  // the pointer is visible only at 0.
  void Show();
  void Hide();
  int VisibilityCounter() const { return counter_; }
  // Function 3: each call is one reading of the driver.
  virtual PointerPosition Position() = 0;
  virtual int Buttons() = 0;
  // Function 4: moves the pointer.
  virtual void SetPosition(int x, int y) = 0;

 protected:
  void ResetCounter();
  // Tells the implementation that visibility changed.
  virtual void OnVisibilityChanged(bool visible) = 0;

 private:
  int counter_ = -1;
};

}  // namespace platform
