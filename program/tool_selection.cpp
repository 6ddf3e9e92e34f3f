#include "program/tool_selection.h"

#include <initializer_list>
#include <optional>

#include "app/app.h"
#include "app/magnifier.h"
#include "app/panel.h"
#include "app/picture_store.h"
#include "app/readout.h"
#include "app/viewports.h"
#include "dialogs/options_dialog.h"
#include "platform/mouse_driver.h"

namespace app {
namespace {

using layout::Button;
using trackers::TrackerKind;

struct ToolEntry {
  Button button;
  Int16 tool_number;
  const char* label;
};

constexpr ToolEntry kTools[] = {
    {Button::Cuadros, 0, "CUADROS"},
    {Button::Lapiz, 1, "LAPIZ"},
    {Button::Lupa, 2, "LUPA"},
    {Button::Lineas, 3, "LINEAS"},
    {Button::Circulos, 4, "CIRCULOS"},
    {Button::Relleno, 5, "RELLENO"},
    {Button::Recortes, 6, "RECORTES"},
    {Button::Textos, 7, "TEXTOS"},
    {Button::Efectos, 8, "EFECTOS"},
    {Button::Poligonos, 9, "POLIGONOS"},
    {Button::Espirales, 10, "ESPIRALES"},
    {Button::Grises, 15, "GRISES"},
};

const ToolEntry* FindTool(Button button) {
  for (const ToolEntry& entry : kTools) {
    if (entry.button == button) return &entry;
  }
  return nullptr;
}

// Fills the option block with the rows' counts and current choices, runs
// the dialog and gives back the choices.
template <std::size_t N>
std::array<Int16, N> AskOptions(App& app, int first_icon, const std::array<Int16, N>& counts,
                                const std::array<Int16, N>& choices) {
  for (std::size_t r = 0; r < N; ++r) {
    app.state.option_count[r] = counts[r];
    app.state.option_choice[r] = choices[r];
  }
  dialogs::ChooseOptions(app, first_icon, static_cast<int>(N));
  // The press that closed the dialog must not reach the panel under it.
  app.mouse.WaitForRelease();
  std::array<Int16, N> chosen{};
  for (std::size_t r = 0; r < N; ++r) chosen[r] = app.state.option_choice[r];
  return chosen;
}

void AskToolOptions(App& app, Button button) {
  OptionVariables& o = app.state.options;
  switch (button) {
    case Button::Cuadros: {
      const auto c = AskOptions<2>(app, 1, {7, 2}, {o.box_fill_option, o.box_shape_option});
      o.box_fill_option = c[0];
      o.box_shape_option = c[1];
      break;
    }
    case Button::Lapiz: {
      const auto c =
          AskOptions<3>(app, 10, {5, 9, 2}, {o.brush_shape, o.brush_size, o.colour_mode});
      o.brush_shape = c[0];
      o.brush_size = c[1];
      o.colour_mode = c[2];
      break;
    }
    case Button::Circulos: {
      const auto c =
          AskOptions<1>(app, 26, {4}, {static_cast<Int16>(o.filled_flag * 2 + o.ellipse_flag)});
      o.ellipse_flag = static_cast<Int16>(c[0] % 2);
      o.filled_flag = static_cast<Int16>(c[0] / 2);
      break;
    }
    case Button::Textos: {
      const auto c = AskOptions<3>(
          app, 30, {4, 2, 2},
          {static_cast<Int16>(o.text_font - 1), o.text_outline_option, o.text_underline_option});
      o.text_font = static_cast<Int16>(c[0] + 1);
      o.text_outline_option = c[1];
      o.text_underline_option = c[2];
      break;
    }
    case Button::Recortes: {
      const auto c = AskOptions<2>(app, 38, {3, 5}, {o.clipping_mode, o.paste_operation});
      o.clipping_mode = c[0];
      o.paste_operation = c[1];
      break;
    }
    case Button::Efectos:
      o.effect_number = AskOptions<1>(app, 46, {8}, {o.effect_number})[0];
      break;
    case Button::Grises:
      o.grey_option = AskOptions<1>(app, 54, {3}, {o.grey_option})[0];
      break;
    case Button::Poligonos:
      o.polygon_fill_option = AskOptions<1>(app, 57, {2}, {o.polygon_fill_option})[0];
      break;
    default:
      break;  // LUPA, LINEAS, RELLENO and ESPIRALES have no options.
  }
}

// The tracker a tool uses; nothing for the pencil and the fill, which keep
// the one chosen before.
std::optional<TrackerKind> ToolTracker(Button button, const OptionVariables& o) {
  switch (button) {
    case Button::Cuadros:
      return o.box_shape_option == 1 ? TrackerKind::Square : TrackerKind::Rect;
    case Button::Lupa:
      return TrackerKind::Rect;
    case Button::Lineas:
      return TrackerKind::Line;
    case Button::Circulos:
      return o.ellipse_flag == 1 ? TrackerKind::Ellipse : TrackerKind::Circle;
    case Button::Recortes:
      return o.clipping_mode == 2 ? TrackerKind::TwoRect : TrackerKind::RectCopy;
    case Button::Textos:
      return TrackerKind::Rect;
    case Button::Efectos:
      return o.effect_number == 2 ? TrackerKind::Square : TrackerKind::Rect;
    case Button::Poligonos:
      return TrackerKind::Polygon;
    case Button::Espirales:
      return TrackerKind::Spiral;
    case Button::Grises:
      return TrackerKind::Rect;
    default:
      return std::nullopt;
  }
}

void SetToolLabel(App& app, const char* label) {
  app.state.tool_label = label;
  MouseHideGuard hidden(app.mouse);
  ShowToolLabel(app);
}

}  // namespace

void ChooseTool(App& app, Button button, int buttons) {
  const ToolEntry* entry = FindTool(button);
  if (!entry) return;
  AppState& s = app.state;
  LeaveTool(app);
  s.tool_number = entry->tool_number;
  s.drag_state = 0;
  if (button == Button::Lupa) s.trackers->MakeCurrent(TrackerKind::Rect);
  SetToolLabel(app, entry->label);
  if (buttons & platform::kRightButton) AskToolOptions(app, button);
  if (const auto kind = ToolTracker(button, s.options)) s.trackers->MakeCurrent(*kind);
  if (button == Button::Recortes) s.tool_number = s.options.clipping_mode == 2 ? 11 : 6;
  if (button == Button::Lupa) {
    MouseHideGuard hidden(app.mouse);
    SetCanvasViewport(app.g);
    s.trackers->Current().SetVisibly(
        static_cast<Int16>(s.magnifier_x - 1), static_cast<Int16>(s.magnifier_y - 1),
        static_cast<Int16>(s.magnifier_x + 30), static_cast<Int16>(s.magnifier_y + 30), 11);
    s.trackers->Current().Show();
    SetScreenViewport(app.g);
    DrawZoom(app);
  }
}

void PrintButton(App& app, int buttons) {
  if (!(buttons & platform::kRightButton)) return;  // printing comes with the printer output
  OptionVariables& o = app.state.options;
  const auto c =
      AskOptions<4>(app, 59, {2, 2, 2, 2},
                    {o.print_area_option, o.print_polarity, static_cast<Int16>(o.print_scale / 2),
                     static_cast<Int16>(o.print_scale % 2)});
  o.print_area_option = c[0];
  o.print_polarity = c[1];
  o.print_scale = static_cast<Int16>(c[2] * 2 + c[3]);
  SetReadoutFactors(app, o.print_scale);
}

}  // namespace app
