#pragma once

#include <array>
#include <cstdint>

namespace app {
struct App;
}

namespace dialogs {

// The rows of the options dialog: how many rows it shows and, per row, the
// number of choices and the chosen one, counted from 0.
struct OptionBlock {
  static constexpr int kMostRows = 6;
  int rows = 0;
  std::array<std::int16_t, kMostRows> count{};
  std::array<std::int16_t, kMostRows> choice{};
};

// "ELIGE OPCIONES": one row of option icons per option, from `first_icon`
// on, the current choice of each row marked. Every click on an icon changes
// the choice at once; "  SI" closes. Answers the rows with the choices made.
OptionBlock ChooseOptions(app::App& app, int first_icon, OptionBlock block);

}  // namespace dialogs
