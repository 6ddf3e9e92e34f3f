// The pencil: brush stamps while a button is held.
#include "app/app_state.h"
#include "app/tool.h"
#include "tools/tools.h"

namespace tools {

namespace {

void ReadOptions(const app::OptionVariables& o, app::OptionRows& c) {
  c[0] = o.brush_shape;
  c[1] = o.brush_size;
  c[2] = o.colour_mode;
}

void WriteOptions(app::OptionVariables& o, const app::OptionRows& c) {
  o.brush_shape = c[0];
  o.brush_size = c[1];
  o.colour_mode = c[2];
}

}  // namespace

const app::Tool kPencil{
    .button = app::layout::Button::Lapiz,
    .number = 1,
    .label = "LAPIZ",
    .options = {.first_icon = 10,
                .rows = 3,
                .counts = {5, 9, 2},
                .read = ReadOptions,
                .write = WriteOptions},
};

}  // namespace tools
