// Registration, detection, entering and leaving the graphics mode, and the
// last-result register.
#include "graphics/graphics.h"

namespace graphics {

Graphics::Graphics(platform::Vga& vga, platform::Display& display) : vga_(vga), display_(display) {}

int Graphics::registerbgidriver(BuiltinDriver driver) {
  if (driver != BuiltinDriver::EgaVga) {
    result_ = kGrInvalidDriver;
    return kGrInvalidDriver;
  }
  driver_registered_ = true;
  return kVga;
}

int Graphics::registerbgifont(Font font) {
  if (font < kTriplexFont || font > kGothicFont) {
    result_ = kGrInvalidFont;
    return kGrInvalidFont;
  }
  // Each font number has its own bit, which settextstyle tests before it accepts a stroked font;
  // registering a font twice changes nothing.
  registered_fonts_ |= 1u << font;
  return font;
}

void Graphics::detectgraph(int& driver, int& mode) {
  if (display_.CanShowVga()) {
    driver = kVga;
    mode = kVgaHi;
    return;
  }
  // Leaving driver at kDetect is how initgraph learns that detection failed.
  driver = kDetect;
  mode = 0;
  result_ = kGrNotDetected;
}

void Graphics::initgraph(int& driver, int& mode, std::string_view /*path*/) {
  // No driver file is ever read: the path is not used.
  if (driver == kDetect) {
    detectgraph(driver, mode);
    if (driver == kDetect) {
      // detectgraph has already set result_, so only the caller's driver still needs the code.
      driver = kGrNotDetected;
      return;
    }
  }
  // The first failing check decides the code, and the window is opened last, so a refused driver
  // or mode opens none.
  int failure = kGrOk;
  if (driver != kVga) {
    failure = kGrInvalidDriver;
  } else if (!driver_registered_) {
    failure = kGrFileNotFound;
  } else if (mode != kVgaHi) {
    failure = kGrInvalidMode;
  } else if (!display_.OpenWindow()) {
    failure = kGrNotDetected;
  }
  if (failure != kGrOk) {
    result_ = failure;
    driver = failure;
    return;
  }
  vga_.SetMode(platform::kGraphicsMode);
  // Drawing settings from an earlier session are dropped here, while the driver and font
  // registrations stay.
  viewport_ = Viewport{};
  clip_ = ClipRect{};
  colour_ = 15;
  write_mode_ = WriteMode::Copy;
  thickness_ = kNormWidth;
  fill_style_ = kSolidFill;
  fill_colour_ = 15;
  cursor_x_ = 0;
  cursor_y_ = 0;
  text_ = TextStyle{};
  result_ = kGrOk;
}

// Reading clears the register: after a failure the first call gives its code, the next kGrOk.
int Graphics::graphresult() {
  const int result = result_;
  result_ = kGrOk;
  return result;
}

void Graphics::closegraph() {
  display_.CloseWindow();
  vga_.SetMode(platform::kTextMode);
}

}  // namespace graphics
