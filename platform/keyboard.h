#pragma once

namespace platform {

// Extended keys arrive as 0 followed by the PC scan code.
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyBackspace = 8;
inline constexpr int kKeyCtrlBackspace = 127;
inline constexpr int kKeyEscape = 27;
inline constexpr int kScanUp = 72;
inline constexpr int kScanLeft = 75;
inline constexpr int kScanRight = 77;
inline constexpr int kScanDown = 80;

// The console keyboard: a queue of bytes as DOS delivers them, printable
// keys in code page 437.
class Keyboard {
 public:
  virtual ~Keyboard() = default;
  virtual bool KeyWaiting() = 0;
  // Waits for a byte when none is waiting.
  virtual unsigned char ReadKey() = 0;
  virtual void DiscardKeys() = 0;
};

}  // namespace platform
