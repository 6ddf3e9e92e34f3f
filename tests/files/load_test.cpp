#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "files/load_picture.h"
#include "platform/planar.h"
#include "tests/files/files_fixture.h"

namespace files_testing {
namespace {

// The old picture: a pencil stroke the loads must keep or replace.
Script Drawn() {
  return Script().Move(300, 200).Hold(500, 250, 1, 30).Move(300, 200);
}

std::array<platform::DacColour, 16> ShownColours(const platform::Vga& vga) {
  std::array<platform::DacColour, 16> colours{};
  for (int i = 0; i < 16; ++i) colours[i] = vga.ShownColour(i);
  return colours;
}

// The panel's rows of video memory, which a load redraws as they were.
std::vector<std::uint8_t> PanelPlanes(const platform::Vga& vga) {
  constexpr int kFirst = 300 * platform::kBytesPerRow;
  std::vector<std::uint8_t> bytes;
  for (int k = 0; k < platform::kPlaneCount; ++k)
    bytes.insert(bytes.end(), vga.PlaneData(k) + kFirst, vga.PlaneData(k) + platform::kPlaneBytes);
  return bytes;
}

Script LoadWithoutSaving(const std::string& typed) {
  return LoadTyped(typed).Click(kNoX, kAnswerY);
}

TEST(LoadPicture, A640By480FileReplacesEverything) {
  FilesRun run;
  WriteBytes(run.folder() / "TODO.PCX", MakePictureFile(640, 480));
  run.Start(Drawn().Click(kScrollDownX, kScrollDownY).Move(300, 200));
  ASSERT_EQ(run.app().state.band, 1);
  run.More(LoadWithoutSaving("todo.pcx").Move(300, 201));
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) ASSERT_EQ(run.PicturePixel(x, y), (x / 8 + y) % 16);
  }
  EXPECT_EQ(run.app().state.band, 0);
  EXPECT_EQ(run.Pixel(8, 1), 2);  // the canvas shows the top of the picture
  EXPECT_EQ(run.app().state.picture_name, "C:\\todo.pcx");
  const platform::Vga& vga = run.machine().vga;
  EXPECT_EQ(vga.DacRegister(vga.PaletteRegister(5)).red, 20);
}

// Placed at (96, 40), a 320 x 200 picture fills rows 40..239 and columns
// 96..415; every other pixel keeps its colour.
TEST(LoadPicture, ASmallerPictureChangesOnlyItsRectangle) {
  FilesRun run;
  WriteBytes(run.folder() / "PEQUE.PCX", MakePictureFile(320, 200));
  run.Start(Drawn());
  // The picture as it stands: the canvas on the screen, the rest stored.
  std::vector<int> before;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x)
      before.push_back(y < 300 ? run.Pixel(x, y) : run.PicturePixel(x, y));
  }
  run.More(LoadWithoutSaving("peque.pcx").Move(99, 45).Click(99, 45).Click(99, 45).Move(300, 201));
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const bool inside = x >= 96 && x < 416 && y >= 40 && y < 240;
      const int expected = inside ? ((x - 96) / 8 + (y - 40)) % 16 : before[640 * y + x];
      ASSERT_EQ(run.PicturePixel(x, y), expected) << x << "," << y;
    }
  }
}

struct RefusedCase {
  const char* what;
  std::vector<std::uint8_t> bytes;
  Script answer;
};

// The two-colour pictures other image programs write: one plane.
std::vector<std::uint8_t> WithOnePlane() {
  std::vector<std::uint8_t> bytes = MakePictureFile(640, 480);
  bytes[65] = 1;
  return bytes;
}

std::vector<std::uint8_t> WithYmax480() {
  std::vector<std::uint8_t> bytes = MakePictureFile(640, 480);
  bytes[10] = 0xE0;  // 480, little-endian
  bytes[11] = 0x01;
  return bytes;
}

// Refused without a placement, or the placement cancelled: the picture, the
// screen's pixels, all sixteen colours and the name stay; the window goes
// back to band 0. A file refused only for its planes once left its colours
// on the screen.
TEST(LoadPicture, RefusedOrCancelledChangesNothing) {
  const RefusedCase cases[] = {
      {"Ymax 480: FORMATO INCORRECTO", WithYmax480(), Script().Click(kSiX, kAnswerY)},
      {"one plane: FORMATO INCORRECTO", WithOnePlane(), Script().Click(kSiX, kAnswerY)},
      {"a file shorter than its header", {10, 5, 1}, Script().Click(kSiX, kAnswerY)},
      {"the placement cancelled", MakePictureFile(320, 200),
       Script().Move(200, 100).Click(200, 100, 2)},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.what);
    FilesRun run;
    WriteBytes(run.folder() / "MALO.PCX", c.bytes);
    run.Start(Drawn());
    const platform::Vga& vga = run.machine().vga;
    const auto shown = ShownColours(vga);
    const auto panel = PanelPlanes(vga);  // in band 0, the readout at (300, 200)
    run.More(Script().Click(kScrollDownX, kScrollDownY).Move(300, 200));
    const auto before = run.app().state.planes->plane;
    Script script = LoadWithoutSaving("malo.pcx");
    for (const auto& step : c.answer.Steps()) script.Hold(step.x, step.y, step.buttons, 1);
    run.More(script.Move(300, 201).Move(300, 200));
    EXPECT_TRUE(run.app().state.planes->plane == before);
    EXPECT_TRUE(ShownColours(vga) == shown);
    EXPECT_TRUE(PanelPlanes(vga) == panel);
    for (int y = 0; y < 300; y += 37) {
      for (int x = 0; x < 640; ++x)
        ASSERT_EQ(run.Pixel(x, y), run.PicturePixel(x, y)) << x << "," << y;
    }
    EXPECT_EQ(run.app().state.picture_name, "SIN.NOMBRE");
    EXPECT_EQ(run.app().state.band, 0);
    EXPECT_EQ(run.machine().StepsLeft(), 0u);
  }
}

// What cannot be read is "IMPOSIBLE CARGAR", and nothing changes: a name
// that is not there, a folder, the printer.
TEST(LoadPicture, WhatCannotBeReadChangesNothing) {
  const char* names[] = {"NOHAY.PCX", "CARPETA.PCX", "LPT1"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    FilesRun run;
    std::filesystem::create_directory(run.folder() / "CARPETA.PCX");
    run.Start(Drawn());
    const auto before = run.app().state.planes->plane;
    std::string work_name = name;
    WhileScriptLasts(run, Script().Click(kSiX, kAnswerY),
                     [&] { files::LoadPicture(run.app(), work_name); });
    EXPECT_EQ(work_name, "");
    EXPECT_TRUE(run.app().state.planes->plane == before);
    EXPECT_EQ(run.machine().StepsLeft(), 0u);
  }
}

// A clipping tracker's place is on the picture: loading goes back to band
// 0 and the tracker moves with the rows, as in a scroll.
TEST(LoadPicture, TheTrackerKeepsItsPlaceOnThePicture) {
  FilesRun run;
  WriteBytes(run.folder() / "TODO.PCX", MakePictureFile(640, 480));
  run.Start(Script()
                .Move(300, 200)
                .Click(panel::kCuadros.x, panel::kCuadros.y)
                .Move(300, 200)
                .Click(kScrollDownX, kScrollDownY)
                .Move(300, 200)
                .Click(100, 100)
                .Move(200, 150));
  const auto& tracker = run.app().state.trackers->Current();
  const int y1 = tracker.y1;
  run.More(LoadWithoutSaving("todo.pcx").Move(200, 150));
  EXPECT_EQ(run.app().state.trackers->Current().y1, y1 + 45);
}

}  // namespace
}  // namespace files_testing
