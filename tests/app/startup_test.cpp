/*
 * Runs the whole program on a scripted machine and checks how start-up leaves it: a fault must
 * return 1, leave one console line, no window and text mode, while a good start returns no exit
 * code and leaves the window open in graphics mode.
 */
#include <gtest/gtest.h>

#include "platform/vga.h"
#include "tests/support/scenario.h"

namespace {

using platform::Script;
using platform::ScriptedMachine;
using testing_support::MakeMachine;
using testing_support::RunPintaveloz;
using testing_support::TempFolder;

// Each start-up failure prints its one line in text mode and ends with 1,
// without ever opening the window.
TEST(StartUp, MachineFaultsEndWithTheirMessage) {
  struct Case {
    const char* what;
    ScriptedMachine::Options options;
    const char* message;
  };
  ScriptedMachine::Options no_pointer;
  no_pointer.pointer_present = false;
  ScriptedMachine::Options too_small;
  too_small.can_show_vga = false;
  ScriptedMachine::Options no_window;
  no_window.window_opens = false;
  // The last message is split after \xA0 because a hex escape takes in every hex digit that
  // follows, and the f of "fica" is one.
  const Case cases[] = {
      {"no pointer", no_pointer, "Rat\xA2n no presente"},
      {"display too small", too_small, "Se necesita una VGA para funcionar correctamente"},
      {"window fails", no_window,
       "Error en la tarjeta gr\xA0"
       "fica"},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    auto m = MakeMachine(Script().Move(1, 1), folder, c.options);
    EXPECT_EQ(RunPintaveloz(*m), 1) << c.what;
    // The whole list is compared, so a second line printed fails too.
    EXPECT_EQ(m->ConsoleLines(), std::vector<std::string>{c.message}) << c.what;
    EXPECT_FALSE(m->WindowOpen()) << c.what;
    EXPECT_EQ(m->vga.Mode(), platform::kTextMode) << c.what;
  }
}

TEST(StartUp, EntersGraphicsModeWithThePointerShown) {
  TempFolder folder;
  auto m = MakeMachine(Script().Move(100, 100), folder);
  EXPECT_EQ(RunPintaveloz(*m), std::nullopt);
  EXPECT_TRUE(m->WindowOpen());
  EXPECT_EQ(m->vga.Mode(), platform::kGraphicsMode);
  EXPECT_EQ(m->VisibilityCounter(), 0);
  EXPECT_TRUE(m->ConsoleLines().empty());
}

}  // namespace
