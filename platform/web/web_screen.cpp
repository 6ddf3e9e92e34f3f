#include "platform/web/web_screen.h"

#include <emscripten.h>

#include <array>
#include <string>

#include "platform/pointer_arrow.h"

namespace platform {
namespace {

// The canvas's pixels are bytes red, green, blue, alpha: one little-endian
// word each.
std::uint32_t CanvasPixel(std::uint8_t red, std::uint8_t green, std::uint8_t blue, const void*) {
  return 0xFF000000u | (std::uint32_t{blue} << 16) | (std::uint32_t{green} << 8) | red;
}

EM_JS(void, WebShowCanvas, (int shown), { Module.pintavelozShowScreen(shown); });

EM_JS(void, WebPutRows, (const std::uint32_t* pixels, int first_row, int rows), {
  Module.pintavelozPutRows(HEAPU8.subarray(pixels, pixels + 640 * 480 * 4), first_row, rows);
});

// The page asks before the tab closes while the picture holds changes no
// file keeps (the title's mark).
EM_JS(void, WebSetTitle, (const char* utf8, int unkept),
      { Module.pintavelozSetTitle(UTF8ToString(utf8), unkept); });

EM_JS(void, WebShowPointer, (int shown), { Module.pintavelozShowPointer(shown); });

EM_JS(void, WebPlacePointer, (int x, int y), { Module.pintavelozPlacePointer(x, y); });

EM_JS(void, WebSetPointerImage, (const std::uint32_t* pixels, int width, int height), {
  Module.pintavelozSetPointerImage(HEAPU8.slice(pixels, pixels + width * height * 4), width,
                                   height);
});

// The arrow in the canvas's byte order, transparent around it.
void GivePageTheArrow() {
  std::array<std::uint32_t, kPointerArrowWidth * kPointerArrowHeight> pixels{};
  for (int y = 0; y < kPointerArrowHeight; ++y) {
    for (int x = 0; x < kPointerArrowWidth; ++x) {
      pixels[y * kPointerArrowWidth + x] = PointerArrowPixel(kPointerArrow[y][x]);
    }
  }
  WebSetPointerImage(pixels.data(), kPointerArrowWidth, kPointerArrowHeight);
}

}  // namespace

WebScreen::WebScreen(Vga& vga)
    : vga_(vga), pixels_(static_cast<std::size_t>(kScreenWidth) * kScreenHeight) {}

bool WebScreen::OpenWindow() {
  open_ = true;
  vga_.MarkAll();
  GivePageTheArrow();
  WebShowCanvas(1);
  return true;
}

void WebScreen::CloseWindow() {
  open_ = false;
  WebShowCanvas(0);
}

void WebScreen::SetTitle(std::string_view document_cp437, std::string_view program_cp437) {
  // The program marks a picture that holds changes no file keeps with a
  // leading '*' (a character no DOS name has).
  const bool unkept = document_cp437.starts_with('*');
  WebSetTitle(JoinedTitle(document_cp437, program_cp437).c_str(), unkept ? 1 : 0);
}

void WebScreen::ShowPointer(bool visible) {
  WebShowPointer(visible ? 1 : 0);
}

void WebScreen::PlacePointer(int x, int y) {
  WebPlacePointer(x, y);
}

void WebScreen::Present() {
  if (!open_) return;
  if (palette_generation_ != vga_.PaletteGeneration()) {
    palette_ = MakeShownPalette(vga_, CanvasPixel, nullptr);
    palette_generation_ = vga_.PaletteGeneration();
    vga_.MarkAll();
  }
  if (!vga_.AnyRowChanged()) return;
  auto* origin = reinterpret_cast<std::uint8_t*>(pixels_.data());
  const int pitch = kScreenWidth * 4;
  vga_.ForEachRowSpan(Vga::Rows::kChanged, [&](int first, int last) {
    ScanOutRows(vga_, palette_, first, last, 1, origin, pitch);
    WebPutRows(pixels_.data(), first, last + 1 - first);
  });
  vga_.ClearChangedRows();
}

}  // namespace platform
