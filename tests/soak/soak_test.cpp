/*
 * Tests the soak's own parts and then runs a short soak with them. Scripts from fixed seeds go
 * through the generator, the minimiser and the printer of scripts as code; hand-made outcomes and
 * child bodies go through the serialiser and the isolated run; and the checks made between passes
 * are each shown a fault planted for them. The last tests run whole scripts against the real
 * program, most of them in a child process, so that a crash there becomes an outcome to compare
 * and not the end of the test program. Each test builds its own scripts, machines and folders and
 * depends on no other.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/panel_layout.h"
#include "app/viewports.h"
#include "app/widgets/region.h"
#include "platform/mouse_driver.h"
#include "program/main_loop.h"
#include "program/startup.h"
#include "tests/soak/drop_files.h"
#include "tests/soak/idle_checks.h"
#include "tests/soak/isolated_run.h"
#include "tests/soak/minimiser.h"
#include "tests/soak/outcome.h"
#include "tests/soak/script_generator.h"
#include "tests/soak/script_run.h"
#include "tests/soak/script_text.h"
#include "tests/support/panel_points.h"
#include "tests/support/region_text.h"
#include "tools/effects.h"
#include "tools/tools.h"

namespace soak {
namespace {

using namespace std::literals;
using Kind = platform::ScriptStep::Kind;
using platform::Script;
using std::chrono::milliseconds;

// Far more than a script needs, even under the sanitizers: a run that
// reaches it is stuck for good.
constexpr milliseconds kTimeAllowed{120'000};

// The fixed seeds CI runs, and their length: a few seconds under the
// sanitizers altogether.
constexpr std::uint64_t kCiSeeds[] = {1, 2, 3, 4, 5};
// Shorter than the generator's default of 400. The script depends on this as well as on the seed,
// which is why the failure message below gives both.
constexpr int kCiActions = 120;

// One list of steps for each seed, in the order given; without options the scripts have the
// generator's default length and stay on the screen.
std::vector<Steps> ScriptsOf(std::initializer_list<std::uint64_t> seeds,
                             const GeneratorOptions& options = {}) {
  std::vector<Steps> scripts;
  for (const std::uint64_t seed : seeds) scripts.push_back(GenerateScript(seed, options).Steps());
  return scripts;
}

// Compares field by field, with dropped files' names covered by keys. A field added to the step
// has to be added here too, or scripts that differ in it would pass as the same.
bool SameSteps(const Steps& a, const Steps& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto& s = a[i];
    const auto& t = b[i];
    if (s.kind != t.kind || s.x != t.x || s.y != t.y || s.buttons != t.buttons ||
        s.readings != t.readings || s.keys != t.keys) {
      return false;
    }
  }
  return true;
}

// A failing seed must fail again when it is run again, and elsewhere.
TEST(ScriptGenerator, ASeedGivesTheSameScriptEveryTime) {
  EXPECT_TRUE(SameSteps(GenerateScript(42).Steps(), GenerateScript(42).Steps()));
  // Neighbouring seeds must differ, or a generator that ignored its seed would pass the line
  // above.
  EXPECT_FALSE(SameSteps(GenerateScript(42).Steps(), GenerateScript(43).Steps()));
}

// Every icon button of the layout, pressed with the left and with the
// right button: whatever handler sits behind one is reached.
TEST(ScriptGenerator, PressesEveryIconButtonWithBothButtons) {
  // Counts over three scripts together, so a single script may miss a button. A chord of left and
  // right counts for both, because the buttons are tested as bits.
  for (const auto& place : app::layout::kIconButtons) {
    const auto region = app::layout::ButtonRegion(place.button);
    int left = 0;
    int right = 0;
    for (const Steps& steps : ScriptsOf({1, 2, 3})) {
      for (const auto& s : steps) {
        if (s.kind != Kind::Mouse || !widgets::InRegion(region, s.x, s.y)) continue;
        if (s.buttons & platform::kLeftButton) ++left;
        if (s.buttons & platform::kRightButton) ++right;
      }
    }
    EXPECT_GT(left, 0) << "button at " << place.x << ", " << place.y;
    EXPECT_GT(right, 0) << "button at " << place.x << ", " << place.y;
  }
}

// What the user can do at all turns up within a few scripts: presses in
// the canvas and the panel, the middle button, long holds, every kind of
// key byte, close requests, the system ending the program; the pointer
// stays on the screen.
TEST(ScriptGenerator, CoversEveryKindOfInput) {
  // The label becomes the failure message, so a missing kind of input is named in words.
  struct Seen {
    const char* what;
    int count = 0;
  };
  Seen canvas{"a press in the canvas"}, panel{"a press in the panel"}, middle{"the middle button"},
      chord{"left and right together"}, hold{"a hold of 1000"}, printable{"a printable byte"},
      high{"a byte above 127"}, enter{"Enter"}, backspace{"Backspace"}, esc{"Esc"}, del{"127"},
      extended{"0 and a scan code"}, close{"a close request"}, edge{"the last column"},
      terminate{"the system ending the program"}, outside{"a position off the screen"},
      save{"Ctrl+S"}, open{"Ctrl+O"}, print{"Ctrl+P"}, undo{"Ctrl+Z"}, quit{"Ctrl+Q"},
      yes{"S or s"}, no{"N or n"}, png_name{"a name ending in .PNG typed"},
      loadable_drop{"a drop of a file that loads"}, other_drop{"a drop of one that does not"};
  for (const Steps& steps : ScriptsOf({1, 2, 3, 4, 5})) {
    for (const auto& s : steps) {
      if (s.kind == Kind::Close) ++close.count;
      if (s.kind == Kind::Terminate) ++terminate.count;
      if (s.kind == Kind::Drop) {
        // The generator names its drops as the table does, not as paths of a folder; a name
        // outside the table stops the test here, before the position found is used below.
        const auto at = std::find_if(std::begin(kDropFiles), std::end(kDropFiles),
                                     [&](const DropFile& f) { return f.name == s.keys; });
        ASSERT_NE(at, std::end(kDropFiles)) << s.keys;
        // Relies on the table's order: its first five entries, 0 to 4, are the files that load, as
        // in the test of the drop files further down.
        ++(at - std::begin(kDropFiles) < 5 ? loadable_drop : other_drop).count;
      }
      if (s.kind == Kind::Keys) {
        // In capitals first, so that a name typed as "a.png" counts as well. The carriage return
        // must follow in the same burst, which makes it a name that was typed and confirmed.
        std::string upper = s.keys;
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (upper.find(".PNG\r") != std::string::npos) ++png_name.count;
      }
      if (s.kind == Kind::Keys) {
        for (std::size_t i = 0; i < s.keys.size(); ++i) {
          // Taken as unsigned, because where char is signed a byte such as 0xA4 is negative and
          // would never be above 127. One byte may count for several kinds: 'S' is both printable
          // and an answer.
          const auto c = static_cast<unsigned char>(s.keys[i]);
          if (c >= 32 && c < 127) ++printable.count;
          if (c > 127) ++high.count;
          if (c == 13) ++enter.count;
          if (c == 8) ++backspace.count;
          if (c == 27) ++esc.count;
          if (c == 127) ++del.count;
          // The Ctrl keys arrive as the letter's place in the alphabet: S is the 19th letter,
          // 0x13, and likewise O is 0x0F, P 0x10, Z 0x1A and Q 0x11.
          if (c == 0x13) ++save.count;
          if (c == 0x0F) ++open.count;
          if (c == 0x10) ++print.count;
          if (c == 0x1A) ++undo.count;
          if (c == 0x11) ++quit.count;
          if (c == 'S' || c == 's') ++yes.count;
          if (c == 'N' || c == 'n') ++no.count;
          // Only a 0 with another byte after it in the same burst counts, since the second byte is
          // the scan code.
          if (c == 0 && i + 1 < s.keys.size()) ++extended.count;
        }
      }
      if (s.kind != Kind::Mouse) continue;
      // Counted before steps without a button are skipped, so plain moves have to stay on the
      // screen too.
      if (s.x < 0 || s.x > 639 || s.y < 0 || s.y > 479) ++outside.count;
      if (s.x == 639) ++edge.count;
      if (s.buttons == 0) continue;
      // Row 300 is the first below the canvas window, so the canvas has rows 0 to 299 and the
      // panel the rest.
      if (s.y < 300) ++canvas.count;
      if (s.y >= 300) ++panel.count;
      if (s.buttons & platform::kMiddleButton) ++middle.count;
      // Left is 1 and right is 2; the sum must be exact, so a press with the middle button as well
      // is not counted here.
      if (s.buttons == 3) ++chord.count;
      if (s.readings >= 1000) ++hold.count;
    }
  }
  // The count of positions off the screen is missing from this list on purpose: it alone has to be
  // zero, which is checked after the loop.
  for (const Seen* seen :
       {&canvas, &panel,     &middle,        &chord,     &hold,     &printable, &high,
        &enter,  &backspace, &esc,           &del,       &extended, &close,     &terminate,
        &edge,   &save,      &open,          &print,     &undo,     &quit,      &yes,
        &no,     &png_name,  &loadable_drop, &other_drop}) {
    EXPECT_GT(seen->count, 0) << seen->what;
  }
  EXPECT_EQ(outside.count, 0) << "the real machine clamps the pointer to the screen";

  // The option has to have an effect, or the zero above would say nothing about the default. Each
  // step adds 0 or 1, the value of its comparison.
  GeneratorOptions wild;
  wild.out_of_range_positions = true;
  int off_screen = 0;
  for (const Steps& steps : ScriptsOf({1, 2, 3}, wild)) {
    for (const auto& s : steps) off_screen += s.x < 0 || s.x > 639 || s.y < 0 || s.y > 479;
  }
  EXPECT_GT(off_screen, 0);
}

// A fault that needs three steps far apart, a key, a drop and a hold long
// enough: the minimiser keeps exactly those, the drop's name whole, with
// the shortest hold.
TEST(Minimiser, KeepsOnlyTheStepsTheFailureNeeds) {
  // A long script of noise around the three planted steps. They go in at the front, the middle and
  // near the end, in the order in which the predicate below asks for them.
  const Steps steps = GenerateScript(9).Steps();
  Steps planted = steps;
  // Every insertion may move the vector's storage, so each takes its position afresh from begin()
  // or end().
  planted.insert(planted.begin() + 10, platform::ScriptStep{Kind::Keys, 0, 0, 0, 0, "xyz"});
  planted.insert(planted.begin() + planted.size() / 2,
                 platform::ScriptStep{Kind::Drop, 0, 0, 0, 0, "rota.png"});
  planted.insert(planted.end() - 5, platform::ScriptStep{Kind::Mouse, 17, 18, 2, 900, ""});
  // Stands in for a run of the program. The flags make order count: a key burst with a 'y', later
  // the drop, later the hold. Only the 'y' of "xyz" matters, which lets the test see whether
  // bursts are shortened and not just kept or removed.
  const auto fails = [](const Steps& candidate) {
    bool keys = false;
    bool dropped = false;
    for (const auto& s : candidate) {
      if (s.kind == Kind::Keys && s.keys.find('y') != std::string::npos) keys = true;
      if (keys && s.kind == Kind::Drop && s.keys == "rota.png") dropped = true;
      if (dropped && s.kind == Kind::Mouse && s.x == 17 && s.y == 18 && (s.buttons & 2) &&
          s.readings >= 37) {
        return true;
      }
    }
    return false;
  };
  // Without this a mistake in the planting would show up as a fault of the minimiser.
  ASSERT_TRUE(fails(planted));
  // The budget is generous so that the search can come to its own end; a search cut short might
  // rightly leave more than three steps.
  const Steps minimal = Minimise(planted, fails, 100'000);
  ASSERT_EQ(minimal.size(), 3u) << ScriptAsCode(minimal);
  EXPECT_EQ(minimal[0].keys, "y");
  EXPECT_EQ(minimal[1].kind, Kind::Drop);
  EXPECT_EQ(minimal[1].keys, "rota.png");
  EXPECT_EQ(minimal[2].buttons, 2);
  // From 37 up to, but not including, twice that is accepted, so the exact minimum is not
  // demanded. Halving 900 gives 450, 225, 112 and 56, and 28 would no longer fail; 56 lies within
  // the bounds.
  EXPECT_GE(minimal[2].readings, 37);
  EXPECT_LT(minimal[2].readings, 74);
}

// Cut short, the minimiser still gives a script that fails.
TEST(Minimiser, StoppedEarlyGivesAFailingScript) {
  const Steps steps = GenerateScript(11).Steps();
  // Any three key bursts will do, so many different shorter scripts fail and the search has
  // something to remove at every stage.
  const auto fails = [](const Steps& candidate) {
    int keys = 0;
    for (const auto& s : candidate) keys += s.kind == Kind::Keys;
    return keys >= 3;
  };
  ASSERT_TRUE(fails(steps));
  // With 0 tries no candidate may be tested, so what comes back must be known to fail already. The
  // other budgets stop the search at various points on its way.
  for (const int tries : {0, 1, 5, 50}) {
    const Steps minimal = Minimise(steps, fails, tries);
    EXPECT_TRUE(fails(minimal)) << tries << " tries";
    EXPECT_LE(minimal.size(), steps.size());
  }
}

// The minimal script is printed as code for a scenario test; zero bytes of
// extended keys must survive the literal.
TEST(ScriptText, PrintsTheBuilderCalls) {
  // Covers the forms the printer chooses between: a single reading without buttons is a Move, a
  // press with its release is folded into one Click, a longer press stays a Hold. The two drops
  // differ in their first character, which decides whether the path is printed as it is or looked
  // up in the folder.
  const Script script = Script()
                            .Move(1, 2)
                            .Click(3, 4, platform::kRightButton)
                            .Hold(5, 6, 1, 9)
                            .Keys("ab\r\0H\xA4"sv)
                            .Drop("entrada/mini.pcx")
                            .Drop("/dev/zero")
                            .Close();
  // Each escape closes its literal and opens a new one, so that a following letter or digit cannot
  // join it: after \x00 the H begins a fresh literal. The escape of 0xA4 comes last, and the empty
  // literal it would leave is removed. The comment line in front is there because one drop has a
  // relative name.
  EXPECT_EQ(ScriptAsCode(script.Steps()),
            "// in a testing_support::TempFolder folder after soak::PrepareDropFiles(folder):\n"
            "Script()\n"
            "    .Move(1, 2)\n"
            "    .Click(3, 4, 2)\n"
            "    .Hold(5, 6, 1, 9)\n"
            "    .Keys(\"ab\\x0D\" \"\\x00\" \"H\\xA4\"sv)\n"
            "    .Drop(folder.PathOf(\"entrada/mini.pcx\"sv))\n"
            "    .Drop(\"/dev/zero\"sv)\n"
            "    .Close()");
  // Compares the steps and not the text: rebuilding a script from its steps must lose nothing, the
  // zero byte in the keys included.
  EXPECT_TRUE(SameSteps(ToScript(script.Steps()).Steps(), script.Steps()));
  const Script zero = Script().Keys("ab\r\0H\xA4"sv);
  EXPECT_EQ(zero.Steps()[0].keys, "ab\r\0H\xA4"s) << "as the printed literal reads back";
}

TEST(Outcome, TravelsThroughThePipeWhole) {
  // The rule holds spaces and a newline and the detail looks like two numbers, so a format that
  // found the ends of its fields by blanks or lines alone would mix them up.
  Outcome o{Verdict::Invariant, "rule with spaces\nand a line", "12 34", {}};
  o.counts.steps = 123;
  o.counts.passes = 456;
  o.counts.button_presses[3] = 7;
  const auto back = Deserialise(Serialise(o));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->verdict, o.verdict);
  EXPECT_EQ(back->rule, o.rule);
  EXPECT_EQ(back->detail, o.detail);
  EXPECT_EQ(back->counts.steps, 123u);
  EXPECT_EQ(back->counts.passes, 456u);
  EXPECT_EQ(back->counts.button_presses, o.counts.button_presses);
  // A child that died while writing leaves a part.
  const std::string whole = Serialise(o);
  // Nothing, one byte, half, and all but the last byte: each must be refused as a whole, so that a
  // partial message is never taken for an outcome with some fields left at their defaults.
  for (const std::size_t cut :
       {std::size_t{0}, std::size_t{1}, whole.size() / 2, whole.size() - 1}) {
    EXPECT_FALSE(Deserialise(whole.substr(0, cut)).has_value()) << cut;
  }
}

// Each body runs in the child in place of a script and ends it in its own way; the parent's
// verdict and rule are then compared. The rules are exact strings because findings are grouped by
// signature, so what varies from run to run must not be part of them.
TEST(IsolatedRun, ReportsHowTheChildEnded) {
  struct Case {
    const char* what;
    IsolatedRun::Body body;
    Verdict verdict;
    std::string rule;
  };
  const Case cases[] = {
      {"an outcome",
       [](const auto&) {
         return Outcome{Verdict::Left, "", "", {}};
       },
       Verdict::Left, ""},
      {"a signal",
       [](const auto&) {
         // The signal kills the child here, so the return below it serves only to give the lambda
         // its type. SIGKILL is the 9 in the expected rule.
         std::raise(SIGKILL);
         return Outcome{};
       },
       Verdict::Crash, "the run ended by signal 9"},
      {"a report and an exit",
       [](const auto&) {
         // A report in the sanitizer's form, written by hand. The rule is expected to be its
         // SUMMARY line and not the first one, with the address 0x1234abc reduced to 0x?, because
         // addresses change between runs while the source position stays.
         std::fputs(
             "==1==ERROR: AddressSanitizer: heap-buffer-overflow on address 0x6020\n"
             "SUMMARY: AddressSanitizer: heap-buffer-overflow /x/y.cpp:12 in Foo(int) "
             "0x1234abc\n",
             stderr);
         // Ends the child at once, without exit handlers or destructors of the test program it was
         // copied from, and without an outcome having been returned.
         _exit(1);
         return Outcome{};
       },
       Verdict::Crash,
       "SUMMARY: AddressSanitizer: heap-buffer-overflow /x/y.cpp:12 in Foo(int) 0x?"},
      {"an undefined behaviour",
       [](const auto&) {
         // This kind of report has no SUMMARY line, so its first line is the rule. The numbers in
         // the message become #, so that index 12 and index 13 at one place are one finding; the
         // position 162:69 is kept.
         std::fputs(
             "/x/y.cpp:162:69: runtime error: index 12 out of bounds for type 'int [12]'\n"
             "    #0 0x55d0c in Foo(int) /x/y.cpp:162\n",
             stderr);
         _exit(1);
         return Outcome{};
       },
       Verdict::Crash, "/x/y.cpp:162:69: runtime error: index # out of bounds for type 'int [#]'"},
      {"no end",
       [](const auto&) {
         // pause() returns after a handled signal, hence the loop: this child never ends by
         // itself.
         for (;;) pause();
         return Outcome{};
       },
       Verdict::Hang, "no end within the time allowed"},
  };
  for (const Case& c : cases) {
    // The hanging child gets 200 ms, since the test has to wait out all of it; the others get a
    // minute, so that a slow computer does not turn their ends into a hang.
    IsolatedRun run(c.body, milliseconds(c.verdict == Verdict::Hang ? 200 : 60'000));
    run.Wait();
    EXPECT_EQ(run.Result().verdict, c.verdict) << c.what;
    EXPECT_EQ(run.Result().rule, c.rule) << c.what;
  }
}

// The checks between passes, each shown a fault of its own on a program
// that started and went idle.
class IdleChecks : public ::testing::Test {
 protected:
  // The order matters: the session runs first, so that the program has started and drawn its
  // screen, and only then does the watch take the picture that later checks compare with. That is
  // why the watch is an optional, filled in the body. It is declared after the session whose video
  // memory it looks at, so it is destroyed before it.
  IdleChecks() : session_(Script().Move(300, 100)) {
    session_.Run();
    screen_.emplace(session_.machine().vga);
  }
  app::App& app() { return session_.app(); }
  platform::Vga& vga() { return session_.machine().vga; }
  std::optional<Broken> Panel() { return screen_->CheckPanelKept({app::layout::kReadoutLabel}); }

  testing_support::Session session_;
  std::optional<ScreenWatch> screen_;
};

// Shows the check passing, failing and passing again, so that it neither misses a left-over canvas
// viewport nor keeps complaining once the screen's is back.
TEST_F(IdleChecks, FindTheViewportLeftAtTheCanvas) {
  EXPECT_FALSE(CheckScreenViewport(app()).has_value());
  app::SetCanvasViewport(app().g);
  EXPECT_TRUE(CheckScreenViewport(app()).has_value());
  app::SetScreenViewport(app().g);
  EXPECT_FALSE(CheckScreenViewport(app()).has_value()) << "and the probe put its pixels back";
  // The check draws its probe on the screen and restores it, which marks rows; taking the marks
  // brings the watch up to date before the panel is compared.
  screen_->TakeMarked();
  EXPECT_FALSE(Panel().has_value());
}

TEST_F(IdleChecks, FindVideoMemoryWrittenWithoutMarkingTheRow) {
  // Written straight into a plane, past the drawing code that would mark the row. Flipping a bit
  // changes the byte whatever it held, where storing a fixed value might change nothing.
  vga().PlaneData(2)[300 * platform::kBytesPerRow + 7] ^= 0x10;
  const auto broken = screen_->CheckMarks();
  ASSERT_TRUE(broken.has_value());
  EXPECT_EQ(broken->detail, "row 300, plane 2");
  // The first and last row are both included, so this marks just row 300. The memory stays
  // changed: a marked change is no fault.
  vga().MarkRows(300, 300);
  EXPECT_FALSE(screen_->CheckMarks().has_value());
}

TEST_F(IdleChecks, FindThePanelChangedOutsideTheRegionsAllowed) {
  // Both bars lie where changes are allowed, one above the panel and one in the label handed to
  // the check, so nothing may be reported yet.
  app().g.setfillstyle(graphics::kSolidFill, 5);
  app().g.bar(0, 0, 639, 299);      // the canvas
  app().g.bar(120, 350, 130, 355);  // inside the readout label
  EXPECT_FALSE(Panel().has_value());
  // A single pixel in the bottom row, to show that the comparison reaches the end of the screen
  // and that one pixel is enough.
  app().g.bar(600, 479, 600, 479);
  const auto broken = Panel();
  ASSERT_TRUE(broken.has_value());
  EXPECT_NE(broken->detail.find("(600, 479)"), std::string::npos) << broken->detail;
  // Takes the present screen as the new state to compare with, so the same change is not reported
  // a second time.
  screen_->TakeMarked();
  EXPECT_FALSE(Panel().has_value());
}

TEST_F(IdleChecks, FindSettingsOutOfTheirRanges) {
  // The running program's own settings must pass first, or a check that refused everything would
  // satisfy all the cases below.
  EXPECT_FALSE(CheckSettings(app().state, app().tool_states).has_value());
  // Lambdas without captures convert to plain function pointers. Each spoils one setting, and must
  // set a value outside its range: if a range is widened, the case needs a new value.
  struct Case {
    const char* what;
    void (*spoil)(app::AppState&, app::ToolStates&);
  };
  const Case cases[] = {
      {"band", [](app::AppState& s, app::ToolStates&) { s.band = 5; }},
      {"colour", [](app::AppState& s, app::ToolStates&) { s.foreground_colour = 16; }},
      {"thickness", [](app::AppState& s, app::ToolStates&) { s.line_thickness = 2; }},
      {"drag state", [](app::AppState& s,
                        app::ToolStates&) { s.drag_state = static_cast<trackers::DragState>(1); }},
      {"tool", [](app::AppState& s, app::ToolStates&) { s.tool_number = 12; }},
      {"option",
       [](app::AppState&, app::ToolStates& t) {
         app::As<tools::EffectsState>(t.Of(tools::kEffects)).effect_number = 8;
       }},
      {"name", [](app::AppState& s, app::ToolStates&) { s.picture_name.assign(256, 'A'); }},
  };
  for (const Case& c : cases) {
    // Fresh state for each case, so that a fault is found by itself and not thanks to the case
    // before.
    app::AppState s;
    app::ToolStates t;
    c.spoil(s, t);
    EXPECT_TRUE(CheckSettings(s, t).has_value()) << c.what;
  }
}

// The soak's files reach what their names promise: the loadable ones end
// up in the picture (the smaller ones where two clicks put them; the two
// clicks then draw on the header without pixels), every other one leaves
// it blank, with a message that Enter answers.
TEST(DropFiles, LoadOrAreRefused) {
  // The files that load must come first in the table; the position alone decides what is expected
  // of a file, here and in the generator's coverage test.
  constexpr int kLoadable = 5;
  for (std::size_t i = 0; i < std::size(kDropFiles); ++i) {
    const DropFile& file = kDropFiles[i];
    // A folder and a machine of its own for each file, so that no picture or message is carried
    // over to the next.
    testing_support::TempFolder folder;
    PrepareDropFiles(folder);
    // One script serves both kinds of file, with holds of 20 readings without a button to give the
    // program passes between the inputs. It ends with the pointer at row 450, clear of the canvas
    // rows that are read below.
    const Script script = Script()
                              .Move(100, 100)
                              .Drop(DropPath(folder, file.name))
                              .Hold(100, 100, 0, 20)
                              .Keys("N")
                              .Hold(100, 100, 0, 20)
                              .Click(100, 100)
                              .Hold(100, 100, 0, 20)
                              .Click(100, 100)
                              .Keys("\r")
                              .Move(600, 450);
    auto machine = testing_support::MakeMachine(script, folder);
    app::App app(machine->machine());
    try {
      // A value here is the exit code of a start that failed. After it the main loop runs until
      // the script is used up, which arrives as the exception caught below and is the expected
      // end; any other exception fails the test.
      ASSERT_FALSE(program::StartUp(app).has_value());
      program::RunMainLoop(app);
    } catch (const platform::ScriptEnded&) {
    }
    // The canvas window's rows are on the screen, the others stored.
    const int first = testing_support::ScreenPixel(machine->vga, 0, 0);
    // Blank means one colour throughout. On the screen each pixel is compared with the first; in
    // the stored rows, from 300 on, each plane is compared with its own first byte there, since
    // the planes of a single colour may differ from one another, one all 0x00 and another all
    // 0xFF.
    bool uniform = true;
    for (int y = 0; y < 300 && uniform; ++y) {
      for (int x = 0; x < 640; ++x)
        uniform = uniform && testing_support::ScreenPixel(machine->vga, x, y) == first;
    }
    for (const auto& plane : app.state.planes->plane) {
      const auto rest = plane.begin() + 300 * platform::kBytesPerRow;
      uniform = uniform && std::all_of(rest, plane.end(), [&](auto byte) { return byte == *rest; });
    }
    // Expected to be uniform for the refused files and not for the loadable ones, so both
    // directions are tested: a load that did nothing fails as surely as a refusal that drew
    // something.
    EXPECT_EQ(uniform, static_cast<int>(i) >= kLoadable) << file.name << ": " << file.what;
    EXPECT_TRUE(machine->ErrorLines().empty()) << file.name;
  }
}

// The three normal ends: the script runs out, the user leaves, the system
// ends the program.
TEST(ScriptRun, EndsCleanOrByLeaving) {
  // The script simply runs out while the program waits for more input, which is the usual end and
  // no finding.
  const Outcome ran_out = RunIsolated(Script().Move(300, 100).Click(320, 150), kTimeAllowed);
  EXPECT_EQ(ran_out.verdict, Verdict::Clean) << ran_out.Signature() << " " << ran_out.detail;
  using testing_support::answer::kNo;
  using testing_support::answer::kSi;
  using testing_support::panel::kExit;
  // Exit button, NO to saving, SI to leaving.
  const Outcome left = RunIsolated(Script()
                                       .Move(300, 100)
                                       .Click(kExit.x, kExit.y)
                                       .Click(kNo.x, kNo.y)
                                       .Click(kSi.x, kSi.y)
                                       .Move(10, 10),
                                   kTimeAllowed);
  EXPECT_EQ(left.verdict, Verdict::Left) << left.Signature() << " " << left.detail;
  // The script has 8 steps: two moves and three clicks of two steps each, press and release. Fewer
  // taken means that the last move was still there when the program ended.
  EXPECT_LT(left.counts.steps, 8u) << "the steps after leaving are never taken";
  // The exit button is number 3 in the layout's list. The clicks on the two answers are read
  // inside the exit flow, so they add no presses.
  EXPECT_EQ(left.counts.button_presses[3], 1u) << "one pass found the exit button pressed";
  // The system's request finds the program in the exit flow's first box.
  const Outcome ended = RunIsolated(
      Script().Move(300, 100).Click(kExit.x, kExit.y).Move(200, 200).Terminate(), kTimeAllowed);
  // The request arrives while a box is waiting for an answer, so it has to unwind out of the
  // dialog's own loop and not just out of the main loop.
  EXPECT_EQ(ended.verdict, Verdict::Terminated) << ended.Signature() << " " << ended.detail;
}

// The soak's prints reach the desktop's page printers: the first print is
// a PDF file in the run's folder, the second a PNG file, each a whole page.
TEST(ScriptRun, PrintsGoToPageFilesInTurn) {
  using testing_support::panel::kPrint;
  // The test holds the folder and runs the script in this process, so that the files printed there
  // are still at hand after the run.
  testing_support::TempFolder folder;
  const Outcome o = RunScript(Script()
                                  .Move(300, 100)
                                  .Click(kPrint.x, kPrint.y)
                                  .Move(300, 200)
                                  .Click(kPrint.x, kPrint.y)
                                  .Move(300, 200),
                              folder);
  EXPECT_EQ(o.verdict, Verdict::Clean) << o.Signature() << " " << o.detail;
  for (const char* name : {"hoja.pdf", "hoja.png"}) {
    std::error_code error;
    EXPECT_GT(std::filesystem::file_size(folder.PathOf(name), error), 100u) << name;
  }
}

// A desktop key and a dropped file end a pass as a press of their panel
// button does, with the pointer in the canvas: the new name they give the
// picture is no fault of that pass. Found by the soak as false findings:
// Ctrl+S naming the picture, and a drop taken while a second one arrived.
TEST(ScriptRun, DesktopKeysAndDropsArePanelPresses) {
  // Begins with Ctrl+S, byte 0x13, while the pointer is away from the panel's buttons; the keys
  // after it type a name and confirm it.
  const Script saved = Script()
                           .Keys("\x13"sv)
                           .Hold(233, 219, 0, 2)
                           .Keys("!\r"sv)
                           .Move(438, 427)
                           .Keys("n"sv)
                           .Hold(438, 427, 0, 3)
                           .Hold(442, 373, 1, 1)
                           .Move(89, 75)
                           .Click(170, 428, 1)
                           .Click(263, 200, 1);
  // The literal is cut into pieces so that an escape does not swallow what follows: in "\x94" "2"
  // the 2 would otherwise be read as a third hex digit. The sv at the end applies to the joined
  // literal, so the zero bytes inside it are kept.
  const Script dropped = Script()
                             .Keys(
                                 "\r"
                                 "X\0"
                                 "I\x11"
                                 "\r\x1B"
                                 "k3\x94"
                                 "2"sv)
                             .Hold(142, 265, 0, 7)
                             .Keys(
                                 "G\xF0"
                                 "/]\0"
                                 "I+\0"
                                 "G>l\r"sv)
                             .Hold(359, 310, 1, 1)
                             .Hold(0, 191, 0, 6)
                             .Drop("entrada/mini.pcx")
                             .Hold(106, 428, 2, 3)
                             .Hold(290, 315, 1, 3)
                             .Hold(464, 370, 0, 2)
                             .Drop("entrada/mini.pcx")
                             .Keys("\r"sv)
                             .Hold(221, 383, 0, 4)
                             .Keys("\r"sv)
                             .Hold(221, 383, 0, 4)
                             .Hold(293, 369, 1, 2)
                             .Move(293, 369)
                             .Click(480, 361, 1);
  // Only the absence of a finding is asked for, so either script may end by running out or by
  // leaving the program.
  for (const Script* script : {&saved, &dropped}) {
    const Outcome o = RunIsolated(*script, kTimeAllowed);
    EXPECT_FALSE(o.IsFinding()) << o.Signature() << " " << o.detail;
  }
}

// CI's short soak. A finding names its seed; scripts/soak --seed=N gives
// its shortest failing script.
TEST(Soak, FixedSeedsRunWithoutFinding) {
  GeneratorOptions options;
  options.actions = kCiActions;
  for (const std::uint64_t seed : kCiSeeds) {
    std::string errors;
    // The error text is fetched along with the outcome, so that a failure shows the child's own
    // report next to the seed and the number of actions needed to repeat it.
    const Outcome o = RunIsolated(GenerateScript(seed, options), kTimeAllowed, &errors);
    EXPECT_FALSE(o.IsFinding()) << "seed " << seed << " (--actions=" << kCiActions
                                << "): " << o.Signature() << "\n"
                                << o.detail << "\n"
                                << errors;
  }
}

}  // namespace
}  // namespace soak
