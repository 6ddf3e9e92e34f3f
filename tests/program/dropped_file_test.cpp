// A file dropped on the window goes through the load flow: the save
// question first, then that file, as the load button's choice would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/planar.h"
#include "tests/program/program_run.h"
#include "tests/support/region_text.h"

namespace program_testing {
namespace {

using testing_support::Press;
using testing_support::ScreenPoint;

constexpr ScreenPoint kRest = panel::kRest;

Script Drawn() {
  return Script().Move(300, 200).Hold(500, 250, 1, 30).Move(kRest.x, kRest.y);
}

bool CanvasStriped(ProgramRun& run) {
  for (int y = 0; y < 300; y += 7) {
    for (int x = 0; x < 640; x += 3) {
      if (testing_support::ScreenPixel(run.machine().vga, x, y) != (x / 8 + y) % 16) return false;
    }
  }
  return true;
}

Script Dropped(const ProgramRun& run, const std::string& name) {
  return Script().Drop(run.folder().PathOf(name)).Move(kRest.x, kRest.y);
}

// The message a box shows, told by its length: the cells up to the last
// ink of its line (205, 270)-(450, 277), 0 when no box shows.
int MessageLength(ProgramRun& run) {
  const platform::Vga& vga = run.machine().vga;
  if (testing_support::ScreenPixel(vga, 200, 260) != 15) return 0;
  int right = -1;
  for (int y = 270; y < 278; ++y) {
    for (int x = 205; x < 450; ++x) {
      if (testing_support::ScreenPixel(vga, x, y) != 15) right = std::max(right, x);
    }
  }
  return right < 0 ? 0 : (right - 205) / 8 + 1;
}
constexpr int kSaveFirstLength = 31;    // "¿DESEA GRABAR EL DIBUJO ACTUAL?"
constexpr int kWrongFormatLength = 18;  // "FORMATO INCORRECTO"

TEST(DroppedFile, LoadsAfterTheSaveQuestion) {
  ProgramRun asked;
  WriteStripedPicture(asked.folder(), "C:\\RAYAS.PCX");
  asked.More(Drawn());
  asked.More(Dropped(asked, "RAYAS.PCX"));
  EXPECT_EQ(MessageLength(asked), kSaveFirstLength) << "the save question waits for its answer";
  EXPECT_EQ(asked.app().state.picture_name, "SIN.NOMBRE");

  struct Case {
    const char* what;
    ScreenPoint answer;
    bool loads;
    bool saved;
  };
  for (const Case c :
       {Case{"NO loads", answer::kNo, true, false},
        Case{"SI saves the old picture under its name, then loads", answer::kSi, true, true},
        Case{"CANCEL loads nothing", answer::kCancel, false, false}}) {
    SCOPED_TRACE(c.what);
    ProgramRun run;
    WriteStripedPicture(run.folder(), "C:\\RAYAS.PCX");
    run.More(Drawn());
    Script answers = Dropped(run, "RAYAS.PCX");
    Press(answers, c.answer);
    // Saving asks whether to save the whole screen.
    if (c.saved) Press(answers, answer::kSi);
    run.More(answers.Move(kRest.x, kRest.y));
    EXPECT_EQ(run.machine().StepsLeft(), 0u);
    EXPECT_EQ(CanvasStriped(run), c.loads);
    EXPECT_EQ(run.app().state.picture_name, c.loads ? "C:\\RAYAS.PCX" : "SIN.NOMBRE");
    EXPECT_EQ(run.folder().Exists("SIN.NOMBRE"), c.saved);
  }
}

// The drop and the load button's choice of the same file end the same.
TEST(DroppedFile, EndsAsTheLoadButtonDoes) {
  ProgramRun dropped;
  WriteStripedPicture(dropped.folder(), "C:\\RAYAS.PCX");
  dropped.More(Drawn());
  Script drop = Dropped(dropped, "RAYAS.PCX");
  dropped.More(Press(drop, answer::kNo).Move(kRest.x, kRest.y));

  ProgramRun chosen;
  WriteStripedPicture(chosen.folder(), "C:\\RAYAS.PCX");
  chosen.More(Drawn());
  Script load;
  Press(Press(Press(load, panel::kLoad), kChooserName)
            .Keys("\x7f"
                  "RAYAS.PCX\r")
            .Hold(kChooserYes.x, kChooserYes.y, 0, 3)
            .Click(kChooserYes.x, kChooserYes.y),
        answer::kNo)
      .Move(kRest.x, kRest.y);
  chosen.More(load);
  EXPECT_TRUE(OutcomeOf(dropped) == OutcomeOf(chosen)) << OutcomeOf(dropped) << "\n"
                                                       << OutcomeOf(chosen);
}

// The canvas window's rows of the four planes.
std::vector<std::uint8_t> Canvas(const Outcome& o) {
  constexpr std::size_t kCanvasBytes = 300 * platform::kBytesPerRow;
  std::vector<std::uint8_t> rows;
  for (std::size_t k = 0; k < platform::kPlaneCount; ++k) {
    const auto plane = o.screen.begin() + static_cast<std::ptrdiff_t>(k * platform::kPlaneBytes);
    rows.insert(rows.end(), plane, plane + kCanvasBytes);
  }
  return rows;
}

// A file that is no picture of ours is refused after the save question, as
// the load button's would be: a box of SI alone ("FORMATO INCORRECTO"; a
// press where NO would be does nothing), and the picture stays as it was.
TEST(DroppedFile, ARefusedFileSaysFormatoIncorrecto) {
  const auto refused = [](bool by_drop) {
    ProgramRun run;
    run.folder().WriteFile("MALO.PCX", std::string(128, '\0'));
    run.More(Drawn());
    const Outcome before = OutcomeOf(run);
    Script script;
    if (by_drop) {
      script = Dropped(run, "MALO.PCX");
    } else {
      Press(Press(script, panel::kLoad), kChooserName)
          .Keys(
              "\x7f"
              "MALO.PCX\r")
          .Hold(kChooserYes.x, kChooserYes.y, 0, 3)
          .Click(kChooserYes.x, kChooserYes.y);
    }
    Press(Press(Press(script, answer::kNo), answer::kNo), answer::kSi);
    run.More(script.Move(kRest.x, kRest.y));
    EXPECT_EQ(run.machine().StepsLeft(), 0u);
    const Outcome after = OutcomeOf(run);
    EXPECT_TRUE(Canvas(after) == Canvas(before)) << "the picture as it was";
    EXPECT_EQ(after.picture_name, "SIN.NOMBRE");
    return after;
  };
  EXPECT_TRUE(refused(true) == refused(false));
}

// A path outside every drive names no DOS file: said at once, with no save
// question before it, and nothing changes.
TEST(DroppedFile, APathOutsideTheDrivesCannotBeLoaded) {
  ProgramRun run;
  run.More(Drawn());
  const Outcome before = OutcomeOf(run);
  Script drop = Script().Drop("/").Move(kRest.x, kRest.y);
  run.More(Press(drop, answer::kSi).Move(kRest.x, kRest.y));
  EXPECT_EQ(run.machine().StepsLeft(), 0u) << "one question only";
  EXPECT_TRUE(Canvas(OutcomeOf(run)) == Canvas(before));
}

}  // namespace
}  // namespace program_testing
