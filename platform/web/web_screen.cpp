#include "platform/web/web_screen.h"

#include <emscripten.h>

#include <string>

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

EM_JS(void, WebSetTitle, (const char* utf8), { document.title = UTF8ToString(utf8); });

EM_JS(void, WebShowPointer, (int shown), { Module.pintavelozShowPointer(shown); });

}  // namespace

WebScreen::WebScreen(Vga& vga)
    : vga_(vga), pixels_(static_cast<std::size_t>(kScreenWidth) * kScreenHeight) {}

bool WebScreen::OpenWindow() {
  open_ = true;
  vga_.MarkAll();
  WebShowCanvas(1);
  return true;
}

void WebScreen::CloseWindow() {
  open_ = false;
  WebShowCanvas(0);
}

void WebScreen::SetTitle(std::string_view document_cp437, std::string_view program_cp437) {
  WebSetTitle(JoinedTitle(document_cp437, program_cp437).c_str());
}

void WebScreen::ShowPointer(bool visible) {
  WebShowPointer(visible ? 1 : 0);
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
  int row = 0;
  while (row < kScreenHeight) {
    if (!vga_.RowChanged(row)) {
      ++row;
      continue;
    }
    const int first = row;
    while (row < kScreenHeight && vga_.RowChanged(row)) ++row;
    ScanOutRows(vga_, palette_, first, row - 1, 1, origin, pitch);
    WebPutRows(pixels_.data(), first, row - first);
  }
  vga_.ClearChangedRows();
}

}  // namespace platform
