// The desktop's keys in the main loop do what their buttons' clicks do,
// with the same questions, and the text tool's typing keeps its keys.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "tests/program/program_run.h"

namespace program_testing {
namespace {

using testing_support::Press;
using testing_support::ScreenPoint;

constexpr ScreenPoint kRest = panel::kRest;

// A pencil stroke on the canvas, not yet stored: undo takes it back, a
// save stores it first.
Script Drawn() {
  return Script().Move(300, 200).Hold(500, 250, 1, 30).Move(kRest.x, kRest.y);
}

struct Case {
  const char* what;
  ScreenPoint button;
  const char* key;
  // The answers to the questions the click asks, the same for the key.
  Script answers;
  // What the folder and the run hold before.
  std::function<void(ProgramRun&)> prepare = [](ProgramRun&) {};
};

Outcome Triggered(const Case& c, bool by_key) {
  ProgramRun run;
  c.prepare(run);
  Script trigger;
  if (by_key) {
    Key(trigger, c.key);
  } else {
    Press(trigger, c.button);
  }
  // One run of the loop for both: a script that ran out inside a question
  // would have unwound it.
  run.machine().Append(trigger);
  run.More(c.answers);
  return OutcomeOf(run);
}

Outcome Untouched(const Case& c) {
  ProgramRun run;
  c.prepare(run);
  run.More(Script().Move(kRest.x, kRest.y));
  return OutcomeOf(run);
}

void Draw(ProgramRun& run) {
  run.More(Drawn());
}
void DrawAndKeepAPicture(ProgramRun& run) {
  WriteStripedPicture(run.folder(), "C:\\RAYAS.PCX");
  run.More(Drawn());
}
void DrawUnderAName(ProgramRun& run) {
  WriteStripedPicture(run.folder(), "C:\\RAYAS.PCX");
  run.More(Drawn());
  run.app().state.picture_name = "C:\\RAYAS.PCX";
}

// The script, then presses at the places, then the pointer at rest.
Script Clicked(Script script, std::initializer_list<ScreenPoint> places) {
  for (const ScreenPoint at : places) Press(script, at);
  return script.Move(kRest.x, kRest.y);
}

// Each case ends with every answer taken (a key that asked other questions,
// or none, leaves steps or ends elsewhere) and with the same screen, files,
// printer bytes, name and quit flag as the click; and that outcome is not
// the untouched run's, so the key did something.
TEST(DesktopKeys, EachKeyDoesWhatItsButtonsClickDoes) {
  using answer::kNo;
  using answer::kSi;
  const Case cases[] = {
      {"Ctrl+S on SIN.NOMBRE asks the name, then the whole screen", panel::kSave, "\x13",
       Clicked(Script()
                   .Keys("\x7f"
                         "CASA\r")
                   .Move(kRest.x, kRest.y),
               {kSi}),
       Draw},
      {"Ctrl+S on a named picture asks to overwrite, then the whole screen", panel::kSave, "\x13",
       Clicked(Script(), {kSi, kSi}), DrawUnderAName},
      {"Ctrl+O: the chooser, then the save question", panel::kLoad, "\x0f",
       Clicked(Clicked(Script(), {kChooserName})
                   .Keys("\x7f"
                         "RAYAS.PCX\r")
                   .Hold(kChooserYes.x, kChooserYes.y, 0, 3),
               {kChooserYes, kNo}),
       DrawAndKeepAPicture},
      {"Ctrl+P prints as a left click", panel::kPrint, "\x10", Clicked(Script(), {}), Draw},
      {"Ctrl+Z takes the stroke back", panel::kUndo, "\x1a", Clicked(Script(), {}), Draw},
      {"Ctrl+Q, NO, NO: a new picture", panel::kExit, "\x11", Clicked(Script(), {kNo, kNo}), Draw},
      {"Ctrl+Q, SI: saved as it is named, then SI leaves", panel::kExit, "\x11",
       Clicked(Script(), {kSi, kSi, kSi}), Draw},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome clicked = Triggered(c, false);
    const Outcome keyed = Triggered(c, true);
    // Leaving leaves the last rest unread.
    EXPECT_EQ(clicked.steps_left, clicked.quit ? 1u : 0u);
    EXPECT_TRUE(keyed == clicked) << "key " << keyed << "\nclick " << clicked;
    EXPECT_FALSE(keyed == Untouched(c)) << "the key changed nothing";
  }
}

// The message box's keys lead on to the same questions as its buttons: the
// exit flow answered by keys ends as the same answers clicked.
TEST(DesktopKeys, AnswerKeysLeadWhereTheirClicksLead) {
  using answer::kCancel;
  using answer::kNo;
  using answer::kSi;
  struct Case {
    const char* keys;
    std::vector<ScreenPoint> clicks;
  };
  const Case cases[] = {
      {"S\rs", {kSi, kSi, kSi}},  // save (the whole screen), then leave
      {"nN", {kNo, kNo}},         // a new picture
      {"\x1b", {kCancel}},
      {"N\x1b", {kNo, kCancel}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    const auto run = [](const Script& answers) {
      ProgramRun r;
      r.More(Drawn());
      Script script;
      Press(script, panel::kExit);
      r.machine().Append(script);
      r.More(answers);
      return OutcomeOf(r);
    };
    Script keyed;
    for (const char* k = c.keys; *k != '\0'; ++k) Key(keyed, std::string(1, *k));
    Script clicked;
    for (const ScreenPoint at : c.clicks) Press(clicked, at);
    const Outcome by_keys = run(keyed.Move(kRest.x, kRest.y));
    const Outcome by_clicks = run(clicked.Move(kRest.x, kRest.y));
    EXPECT_EQ(by_clicks.steps_left, by_clicks.quit ? 1u : 0u);
    EXPECT_TRUE(by_keys == by_clicks) << by_keys << "\n" << by_clicks;
  }
}

// The keys are read only between passes of the loop: a click in the same
// script as a key is never passed over, before or after it.
TEST(DesktopKeys, AClickNextToAKeyIsStillTaken) {
  ProgramRun run;
  run.More(Drawn());
  Script before;
  Press(before, panel::kLineas);
  Key(before, "\x1a");
  run.More(before);
  EXPECT_EQ(run.app().state.tool_number, 3) << "LINEAS, pressed before the key";
  // The key arrives with the press, in the same poll.
  Script after = Script().Keys("\x1a");
  Press(after, panel::kCirculos);
  run.More(after.Move(kRest.x, kRest.y));
  EXPECT_EQ(run.app().state.tool_number, 4) << "CIRCULOS, pressed after the key";
  EXPECT_EQ(run.machine().StepsLeft(), 0u);
}

// While the text tool types, the Ctrl keys reach it as before: it draws no
// letter for them and no question opens; the line is what the letters make.
TEST(DesktopKeys, TheTextToolTypingKeepsItsKeys) {
  const auto typed = [](const std::string& keys) {
    ProgramRun run;
    Script script;
    Press(script, panel::kTextos)
        .Click(100, 100)
        .Move(200, 140)
        .Click(200, 140)
        .Click(5, 5)
        .Keys(keys)
        .Move(kRest.x, kRest.y);
    run.More(script);
    return OutcomeOf(run);
  };
  const Outcome plain = typed("AB\r");
  const Outcome with_ctrl = typed(
      "A\x13\x0f\x10\x1a\x11"
      "B\r");
  EXPECT_EQ(plain.steps_left, 0u);
  EXPECT_TRUE(with_ctrl == plain) << with_ctrl << "\n" << plain;
}

}  // namespace
}  // namespace program_testing
