// A tool the core was not built with reaches the options dialog, its
// tracker and the canvas through its descriptor alone, with a state of its
// own that the core holds without knowing what is in it.
#include "app/tool_state.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>

#include "app/app.h"
#include "app/panel_layout.h"
#include "app/tool.h"
#include "app/trackers/tracker_set.h"
#include "program/tool_selection.h"
#include "tests/support/panel_points.h"
#include "tests/support/scenario.h"

namespace {

using platform::kLeftButton;
using platform::kRightButton;
using platform::Script;
using testing_support::Session;
using trackers::TrackerKind;
namespace panel = testing_support::panel;
namespace options = testing_support::options;

// The probe's state: its one option, and what its canvas hook saw.
struct ProbeState : app::ToolState {
  std::int16_t choice = 0;
  int presses = 0;
  int last_x = -1;
  int last_y = -1;
  std::int16_t choice_at_press = -1;
};

int states_made = 0;

std::unique_ptr<app::ToolState> MakeProbeState() {
  ++states_made;
  return std::make_unique<ProbeState>();
}

void ReadProbe(const app::ToolState& state, app::OptionRows& c) {
  c[0] = app::As<ProbeState>(state).choice;
}

void WriteProbe(app::ToolState& state, const app::OptionRows& c) {
  app::As<ProbeState>(state).choice = c[0];
}

std::optional<TrackerKind> ProbeTracker(const app::ToolState& state) {
  return app::As<ProbeState>(state).choice == 2 ? TrackerKind::Square : TrackerKind::Line;
}

extern const app::Tool kProbe;

void ProbeCanvas(app::App& app, int x, int y, int) {
  ProbeState& s = app::StateOf<ProbeState>(app, kProbe);
  ++s.presses;
  s.last_x = x;
  s.last_y = y;
  s.choice_at_press = s.choice;
}

// One row of three icons, the first three of the boxes' fills.
const app::Tool kProbe{
    .button = app::layout::Button::Lapiz,
    .number = 1,
    .label = "PRUEBA",
    .make_state = MakeProbeState,
    .options = {.icons = {.first_icon = 1, .rows = 1, .counts = {3}},
                .read = ReadProbe,
                .write = WriteProbe},
    .tracker = ProbeTracker,
    .canvas = ProbeCanvas,
};

// A right click on the probe's button: the program's start-up, then the
// choice as the main loop makes it, the options dialog answered with the
// icon given and "  SI".
std::unique_ptr<Session> ChooseProbe(int icon) {
  auto session = std::make_unique<Session>(Script().Move(panel::kRest.x, panel::kRest.y));
  EXPECT_TRUE(session->Run());
  Script answers;
  testing_support::Press(answers, options::Icon(icon, 0));
  testing_support::Press(answers, options::kSi);
  answers.Move(panel::kRest.x, panel::kRest.y);
  session->machine().Append(answers);
  program::ChooseTool(session->app(), kProbe, kRightButton);
  return session;
}

// A state made again on every use would lose the dialog's choice before
// the tracker or the canvas saw it; one shared between runs would leak a
// choice from one App into the next.
TEST(ToolState, ATestToolsStateIsMadeOnceAndCarriesTheDialogsChoiceToTheCanvas) {
  states_made = 0;
  const auto session = ChooseProbe(2);
  app::App& app = session->app();
  const ProbeState& state = app::StateOf<ProbeState>(app, kProbe);
  EXPECT_EQ(state.choice, 2);
  EXPECT_EQ(app.state.tool_label, "PRUEBA");
  EXPECT_EQ(app.state.trackers->CurrentKind(), TrackerKind::Square) << "the tracker saw the state";

  const widgets::Region canvas = app::layout::kCanvasWindow;
  session->Continue(Script()
                        .Click(canvas.x1 + 120, canvas.y1 + 80, kLeftButton)
                        .Move(panel::kRest.x, panel::kRest.y));
  EXPECT_GE(state.presses, 1);
  EXPECT_EQ(state.last_x, 120);
  EXPECT_EQ(state.last_y, 80);
  EXPECT_EQ(state.choice_at_press, 2);
  EXPECT_EQ(states_made, 1);

  // A left click chooses the tool again without the dialog: the tracker
  // follows the choice kept, from the same state.
  session->machine().Append(Script().Move(panel::kRest.x, panel::kRest.y));
  program::ChooseTool(app, kProbe, kLeftButton);
  EXPECT_EQ(app.state.trackers->CurrentKind(), TrackerKind::Square);
  EXPECT_EQ(states_made, 1);

  // Another run starts from the tool's own start values.
  const auto other = ChooseProbe(0);
  EXPECT_EQ(states_made, 2);
  EXPECT_EQ(app::StateOf<ProbeState>(other->app(), kProbe).choice, 0);
  EXPECT_EQ(other->app().state.trackers->CurrentKind(), TrackerKind::Line);
  EXPECT_EQ(app::StateOf<ProbeState>(app, kProbe).choice, 2);
}

// The dialog opens on what the state holds: "  SI" alone keeps it.
TEST(ToolState, TheDialogOpensOnTheStatesChoice) {
  const auto session = std::make_unique<Session>(Script().Move(panel::kRest.x, panel::kRest.y));
  ASSERT_TRUE(session->Run());
  app::StateOf<ProbeState>(session->app(), kProbe).choice = 1;
  Script answer;
  testing_support::Press(answer, options::kSi);
  answer.Move(panel::kRest.x, panel::kRest.y);
  session->machine().Append(answer);
  program::ChooseTool(session->app(), kProbe, kRightButton);
  EXPECT_EQ(app::StateOf<ProbeState>(session->app(), kProbe).choice, 1);
}

}  // namespace
