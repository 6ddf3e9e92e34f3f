#include "dialogs/palette_editor.h"

#include <array>
#include <cstdint>
#include <cstdio>

#include "app/app.h"
#include "app/mouse.h"
#include "app/widgets/modal_popup.h"
#include "app/widgets/push_button.h"
#include "app/widgets/region.h"
#include "platform/vga.h"

namespace dialogs {
namespace {

constexpr int kSliders = 3;  // red, green, blue
constexpr int kSliderLeft = 200;
constexpr int kSliderRight = 263;  // level 63
constexpr int kSliderTop = 161;
constexpr int kSliderPitch = 20;
constexpr int kLevelTextX = 270;
constexpr int kPaper = 15;
constexpr int kInk = 0;

using Levels = std::array<int, kSliders>;

widgets::Region SliderRegion(int s) {
  widgets::Region region;
  widgets::SetRegion(region, kSliderLeft, kSliderTop + kSliderPitch * s, kSliderRight,
                     kSliderTop + 19 + kSliderPitch * s);
  return region;
}

// The colour register that the palette index shows, as the video BIOS reads
// and sets it: the DAC register its palette register selects.
int ColourRegister(const platform::Vga& vga, int index) {
  return vga.PaletteRegister(index);
}

Levels ReadColourRegister(const platform::Vga& vga, int colour_register) {
  const platform::DacColour c = vga.DacRegister(colour_register);
  return {c.red, c.green, c.blue};
}

void SetColourRegister(platform::Vga& vga, int colour_register, const Levels& levels) {
  vga.SetDacRegister(colour_register, platform::DacColour{static_cast<std::uint8_t>(levels[0]),
                                                          static_cast<std::uint8_t>(levels[1]),
                                                          static_cast<std::uint8_t>(levels[2])});
}

// One slider's mark: the line at its level and the level in two characters.
void DrawMark(graphics::Graphics& g, int s, int level, int colour) {
  g.setcolor(colour);
  const int x = kSliderLeft + level;
  g.line(x, kSliderTop + kSliderPitch * s, x, kSliderTop + 18 + kSliderPitch * s);
  std::array<char, 8> text{};
  std::snprintf(text.data(), text.size(), "%2d", level);
  g.outtextxy(kLevelTextX, 165 + kSliderPitch * s, text.data());
}

// The marks of the sliders whose level changed: the old one wiped in the
// paper colour, the new one drawn in ink.
void DrawMarks(app::App& app, const Levels& drawn, const Levels& levels) {
  const app::MouseHideGuard hidden(app.mouse);
  for (int s = 0; s < kSliders; ++s) {
    if (drawn[s] == levels[s]) continue;
    DrawMark(app.g, s, drawn[s], kPaper);
    DrawMark(app.g, s, levels[s], kInk);
  }
}

}  // namespace

void EditPalette(app::App& app) {
  graphics::Graphics& g = app.g;
  platform::Vga& vga = app.machine.vga;
  const int colour = app.state.foreground_colour;
  const int colour_register = ColourRegister(vga, colour);
  Levels levels = ReadColourRegister(vga, colour_register);
  Levels drawn = levels;
  widgets::ModalPopup popup(g, app.machine.mouse, 190, 150, 335, 270, kPaper, 2);
  widgets::PushButton si;
  widgets::PlacePushButton(g, si, 220, 240, 290, 260, widgets::kButtonFace, widgets::kButtonCaption,
                           "  SI");
  g.setcolor(kInk);
  g.setlinestyle(graphics::kSolidLine, 0, graphics::kNormWidth);
  g.settextstyle(graphics::kDefaultFont, graphics::kHorizDir, 1);
  std::array<widgets::Region, kSliders> sliders{};
  for (int s = 0; s < kSliders; ++s) {
    sliders[s] = SliderRegion(s);
    g.rectangle(kSliderLeft - 1, kSliderTop - 1 + kSliderPitch * s, kSliderRight + 1,
                kSliderTop + 19 + kSliderPitch * s);
  }
  g.setfillstyle(graphics::kSolidFill, colour);
  g.bar(300, 170, 325, 195);
  g.rectangle(300, 170, 325, 195);
  for (int s = 0; s < kSliders; ++s) DrawMark(g, s, levels[s], kInk);

  // The register is set, and the marks drawn, only when a level changed: a
  // button held still repaints nothing.
  for (;;) {
    const widgets::PointerPass press = popup.NextPress();
    if (widgets::InRegion(si, press.x, press.y)) break;
    for (int s = 0; s < kSliders; ++s) {
      if (widgets::InRegion(sliders[s], press.x, press.y)) levels[s] = press.x - kSliderLeft;
    }
    if (levels == drawn) continue;
    SetColourRegister(vga, colour_register, levels);
    DrawMarks(app, drawn, levels);
    drawn = levels;
  }
  // The press on "  SI" is waited out before the screen comes back.
  popup.HidePointer();
  popup.WaitForRelease();
}

}  // namespace dialogs
