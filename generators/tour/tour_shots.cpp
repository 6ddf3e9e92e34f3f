/*
 * Drives the program with scripted mouse and keyboard input and saves its screen as a PNG, one
 * picture for each entry of a table that also supplies the text of the tour page. The shot
 * functions build their scripts with Steps, which turns tool and panel terms into clicks at fixed
 * coordinates. RenderShot sets up a temporary drive, runs the program on a scripted machine and
 * lets the script run out; the exception this raises is the normal end of a run. The watching
 * mouse and keyboard copy the video state at that moment, before the exception unwinds the
 * program.
 */
#include "generators/tour/tour_shots.h"

#include <stdlib.h>

#include <array>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "app/app.h"
#include "app/panel_layout.h"
#include "generators/png/vga_picture.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/mouse_driver.h"
#include "platform/scripted/scripted_machine.h"
#include "platform/vga.h"
#include "program/main_loop.h"
#include "program/startup.h"

namespace tour {
namespace {

using app::layout::Button;
using platform::kLeftButton;
using platform::kRightButton;
using platform::Script;

struct Point {
  int x;
  int y;
};

// Where the pointer rests when a shot is taken: on the zoom panel, clear of
// every button and of the canvas.
constexpr Point kRest{600, 460};
// A click in the canvas window's corner: the third press of a shape.
constexpr Point kConfirm{5, 5};
// The options dialog's icons and its "  SI".
constexpr int kIconLeft = 196, kIconTop = 266, kIconStep = 20;
constexpr Point kOptionsSi{285, 370};
// The message box's answers.
constexpr Point kAnswerSi{240, 320};
// Patterns and thickness share one row of the panel and differ only in x.
constexpr int kPaletteY = 355, kPatternY = 385, kThicknessY = 385;
constexpr int kThinX = 345, kThickX = 355;

// The point lies 15 pixels right and down of the region's first corner, whatever the size of the
// region.
Point ButtonCentre(Button button) {
  const auto region = app::layout::ButtonRegion(button);
  return {region.x1 + 15, region.y1 + 15};
}

// What the user does, in the panel's and the tools' terms.
class Steps {
 public:
  Steps& Press(Button button, int buttons = kLeftButton) {
    const Point at = ButtonCentre(button);
    script_.Click(at.x, at.y, buttons);
    return *this;
  }
  // The tool's options dialog, icon icons[r] of each row r, then "  SI";
  // the tool is chosen with it.
  Steps& Options(Button tool, std::initializer_list<int> icons) {
    // The right button opens the dialog, where the left would only press the tool. Icon 2 in row 1
    // is then clicked at (196 + 40, 266 + 20) = (236, 286). The list gives one icon per row from
    // the top, so a row can be left out only at the end.
    Press(tool, kRightButton);
    int row = 0;
    for (const int icon : icons) {
      script_.Click(kIconLeft + kIconStep * icon, kIconTop + kIconStep * row);
      ++row;
    }
    script_.Click(kOptionsSi.x, kOptionsSi.y);
    return *this;
  }
  // The left button picks the foreground and the right one the background from the same row of
  // colours: Colours(14, 1) clicks at x = 355 and then at x = 225.
  Steps& Colours(int foreground, int background) {
    script_.Click(215 + 10 * foreground, kPaletteY);
    script_.Click(215 + 10 * background, kPaletteY, kRightButton);
    return *this;
  }
  // Pattern 11 is clicked at x = 325. The index must stay below 13, since 215 + 130 = 345 is where
  // Thickness clicks for the thin line.
  Steps& Pattern(int pattern) {
    script_.Click(215 + 10 * pattern, kPatternY);
    return *this;
  }
  // Only 3 chooses the thick line; other values click the thin one.
  Steps& Thickness(int pixels) {
    script_.Click(pixels == 3 ? kThickX : kThinX, kThicknessY);
    return *this;
  }
  Steps& Click(int x, int y, int buttons = kLeftButton) {
    script_.Click(x, y, buttons);
    return *this;
  }
  Steps& Move(int x, int y) {
    script_.Move(x, y);
    return *this;
  }
  Steps& Hold(int x, int y, int buttons, int readings) {
    script_.Hold(x, y, buttons, readings);
    return *this;
  }
  // The keys arrive with the mouse state that follows them; a few readings
  // with no button down let the dialog take them before the next press.
  Steps& Keys(std::string_view cp437) {
    script_.Keys(cp437).Hold(kRest.x, kRest.y, 0, 5);
    return *this;
  }
  // The rectangle-type tools: a corner (or centre), the pointer to the
  // other, a click that holds the shape and one that draws it.
  Steps& Shape(int x1, int y1, int x2, int y2) {
    script_.Click(x1, y1).Move(x2, y2).Click(x2, y2).Click(kConfirm.x, kConfirm.y);
    return *this;
  }
  // A polygon: a click on each vertex, the last one with the right button,
  // which draws it.
  Steps& Polygon(std::initializer_list<Point> vertices) {
    // The list needs at least one vertex, as the last is taken without a test. The loop compares
    // addresses, not coordinates, so a vertex equal to the last one still gets its left click.
    const Point& last = *(vertices.end() - 1);
    for (const Point* p = vertices.begin(); p != &last; ++p) {
      script_.Click(p->x, p->y).Move(p->x + 1, p->y + 1);
    }
    script_.Move(last.x, last.y).Click(last.x, last.y, kRightButton);
    return *this;
  }
  // The pointer dragged with a button held through the points, a reading at
  // each step of a few pixels.
  Steps& Drag(std::initializer_list<Point> points, int buttons = kLeftButton) {
    // Points into the caller's list, which lives until the call is over. The list must not be
    // empty, or the final Move would have no point to go to.
    const Point* last = nullptr;
    for (const Point& p : points) {
      if (last != nullptr) {
        // The longer axis sets the number of steps: from (40, 60) to (120, 20) it is 80 / 3 + 1 =
        // 27. The + 1 keeps the division valid when a point is repeated, and i = steps lands
        // exactly on the point.
        const int steps = std::max(std::abs(p.x - last->x), std::abs(p.y - last->y)) / 3 + 1;
        for (int i = 1; i <= steps; ++i) {
          script_.Hold(last->x + (p.x - last->x) * i / steps, last->y + (p.y - last->y) * i / steps,
                       buttons, 1);
        }
      } else {
        script_.Hold(p.x, p.y, buttons, 1);
      }
      last = &p;
    }
    script_.Move(last->x, last->y);
    return *this;
  }
  // Hands the script over by moving it out, so the Steps object is spent afterwards; the same goes
  // for Done.
  Script Rest() {
    script_.Move(kRest.x, kRest.y);
    return std::move(script_);
  }
  // The script ends while a dialog or an outline is on the screen.
  Script Done() { return std::move(script_); }

 private:
  Script script_;
};

// The picture the copies and effects work on, a square of kSubject from
// (x, y): a box shaded from top to bottom, a triangle in its upper left
// corner and a disc in its lower right, so that every turn and mirror shows.
constexpr int kSubject = 120;
// From (40, 90) the box reaches (159, 209), since both corners belong to it. The copy scripts
// repeat such corners as plain numbers and must follow if kSubject changes. The disc has its
// centre at (x + 84, y + 84) and a radius of 24. The colours are left at 14 and 14, so callers
// that need others choose them afterwards.
Steps& Subject(Steps& s, int x, int y) {
  s.Options(Button::Cuadros, {6}).Colours(11, 1).Shape(x, y, x + kSubject - 1, y + kSubject - 1);
  s.Options(Button::Poligonos, {1})
      .Colours(12, 12)
      .Polygon({{x + 10, y + 10}, {x + 75, y + 10}, {x + 10, y + 65}});
  s.Options(Button::Circulos, {2}).Colours(14, 14).Shape(x + 84, y + 84, x + 108, y + 84);
  return s;
}

Script Start() {
  return Steps().Rest();
}

Script BoxesShot() {
  Steps s;
  s.Options(Button::Cuadros, {4}).Colours(14, 1).Shape(30, 30, 230, 140);
  s.Options(Button::Cuadros, {6}).Colours(15, 4).Shape(260, 30, 420, 270);
  s.Options(Button::Cuadros, {2}).Colours(10, 2).Pattern(9).Shape(450, 30, 610, 140);
  s.Options(Button::Cuadros, {0}).Colours(13, 0).Thickness(3).Shape(30, 170, 230, 270);
  // Thickness goes back to 1 here, so that the 3 chosen for the box before does not stay in force.
  s.Options(Button::Cuadros, {3}).Colours(12, 9).Thickness(1).Shape(450, 170, 610, 270);
  return s.Rest();
}

Script OptionsDialogShot() {
  // The script stops straight after the right click, so the next poll comes from the open dialog
  // and that is the screen taken.
  return Steps().Press(Button::Cuadros, kRightButton).Done();
}

Script LinesShot() {
  Steps s;
  s.Press(Button::Lineas).Colours(11, 0).Thickness(3);
  s.Click(40, 250).Click(120, 40).Click(200, 250).Click(280, 40).Click(kConfirm.x, kConfirm.y,
                                                                       kRightButton);
  s.Options(Button::Poligonos, {1}).Colours(14, 4).Thickness(1).Pattern(7);
  // Ten vertices, outer and inner points in turn; the last, (410, 140), gets the right click that
  // closes the star back to (450, 30).
  s.Polygon({{450, 30},
             {490, 140},
             {610, 140},
             {510, 200},
             {560, 290},
             {450, 230},
             {340, 290},
             {390, 200},
             {290, 140},
             {410, 140}});
  // One click starts the line and no second one follows. With Done instead of Rest the pointer
  // stays at (300, 200), where the outline ends.
  s.Press(Button::Lineas).Colours(10, 0).Click(40, 280).Move(300, 200);
  return s.Done();
}

Script CirclesShot() {
  Steps s;
  // A circle is given by its centre and a point at the same height: from x = 100 to x = 180 makes
  // a radius of 80.
  s.Options(Button::Circulos, {0}).Colours(15, 0).Shape(100, 110, 180, 110);
  s.Options(Button::Circulos, {1}).Colours(11, 0).Thickness(3).Shape(100, 110, 125, 40);
  s.Options(Button::Circulos, {2})
      .Colours(14, 12)
      .Thickness(1)
      .Pattern(10)
      .Shape(300, 150, 370, 150);
  s.Options(Button::Circulos, {3}).Colours(10, 2).Pattern(1).Shape(520, 90, 610, 150);
  s.Options(Button::Circulos, {1}).Colours(13, 0).Shape(430, 235, 610, 285);
  return s.Rest();
}

Script PencilShot() {
  Steps s;
  s.Options(Button::Lapiz, {0, 1, 0}).Colours(15, 0);
  s.Drag({{40, 60}, {120, 20}, {200, 60}, {280, 20}, {360, 60}, {440, 20}, {520, 60}, {600, 20}});
  s.Options(Button::Lapiz, {2, 4, 0}).Colours(14, 0);
  s.Drag({{40, 130}, {200, 100}, {360, 150}, {600, 110}});
  // The one brush with icon 1 in the third row, which makes it the stroke in random colours that
  // the caption mentions. No colours are chosen for it, and the next brush returns to icon 0.
  s.Options(Button::Lapiz, {3, 6, 1});
  s.Drag({{60, 230}, {160, 190}, {260, 260}, {360, 190}});
  s.Options(Button::Lapiz, {4, 8, 0}).Colours(12, 0);
  // This brush is not dragged: it stays on one spot with the button down for 400 readings.
  s.Hold(480, 230, kLeftButton, 400);
  return s.Rest();
}

Script FillShot() {
  Steps s;
  s.Options(Button::Cuadros, {0}).Colours(15, 0).Shape(30, 30, 200, 270);
  s.Options(Button::Circulos, {0}).Shape(330, 150, 430, 150);
  // Joins the right edge of the box at x = 200 to the centre of the circle at x = 330. The circle
  // starts at x = 230, so the line ends inside it without cutting it in two.
  s.Press(Button::Lineas)
      .Click(200, 150)
      .Click(330, 150)
      .Click(kConfirm.x, kConfirm.y, kRightButton);
  s.Options(Button::Poligonos, {0}).Polygon({{520, 30}, {620, 270}, {460, 200}});
  s.Press(Button::Relleno);
  // The foreground stays 15, the colour of the outlines, in all three fills; only background and
  // pattern change. The clicks must fall inside the shapes: at y = 150 the triangle spans roughly
  // x = 478 to 570, and 560 lies within.
  s.Colours(15, 4).Pattern(1).Click(100, 100);
  s.Colours(15, 14).Pattern(5).Click(330, 80);
  s.Colours(15, 2).Pattern(11).Click(560, 150);
  return s.Rest();
}

Script SpiralShot() {
  Steps s;
  s.Press(Button::Espirales).Colours(11, 0).Click(320, 150);
  // The waits are counted in mouse readings, not in time: 3000 with no button down, then five with
  // the left button held.
  s.Click(320, 150, kRightButton).Hold(320, 150, 0, 3000).Hold(320, 150, kLeftButton, 5);
  return s.Rest();
}

Script TextShot() {
  Steps s;
  // The fonts count from 1 as in the caption, while the dialog's icons count from 0, hence font -
  // 1 below. outline and underline are icon numbers too, for the second and third rows.
  struct Line {
    int font;
    int outline;
    int underline;
    int colour;
    int top;
  };
  constexpr Line lines[] = {
      {1, 0, 0, 15, 20}, {2, 0, 0, 14, 90}, {3, 1, 0, 11, 160}, {4, 0, 1, 10, 230}};
  for (const Line& line : lines) {
    // Another tool first ends the entry's wait for the next line.
    s.Press(Button::Lineas)
        .Options(Button::Textos, {line.font - 1, line.outline, line.underline})
        .Colours(line.colour, 4)
        .Shape(20, line.top, 70, line.top + 30)
        .Keys("\xA8Qu\x82 tal, ni\xA4o?\r");
  }
  return s.Rest();
}

// The copy of the subject with the paste operation icon: onto a picture of
// its own, so that the operations differ.
Script CopyShot(int operation) {
  Steps s;
  Subject(s, 40, 90);
  s.Options(Button::Cuadros, {5}).Colours(13, 2).Shape(340, 60, 600, 250);
  s.Options(Button::Recortes, {0, operation});
  // The first two clicks frame the subject exactly. The pointer then goes from (159, 209) to (519,
  // 229), 360 right and 20 down; a subject shifted by as much covers (400, 110) to (519, 229),
  // inside the box drawn for it.
  s.Click(40, 90).Move(159, 209).Click(159, 209).Move(519, 229).Click(519, 229);
  return s.Rest();
}

// RenderShot calls a shot's script function without arguments, so every operation gets a function
// of its own.
Script CopyShot0() {
  return CopyShot(0);
}
Script CopyShot1() {
  return CopyShot(1);
}
Script CopyShot2() {
  return CopyShot(2);
}
Script CopyShot3() {
  return CopyShot(3);
}
Script CopyShot4() {
  return CopyShot(4);
}

Script RepeatedCopyShot() {
  Steps s;
  Subject(s, 20, 20);
  s.Options(Button::Recortes, {1, 0});
  s.Click(20, 20).Move(139, 139).Click(139, 139);
  // The steps of 70 and 25 are smaller than the subject's 120 pixels, so neighbouring stamps
  // overlap. The last click is at (139 + 420, 139 + 150) = (559, 289).
  for (int i = 1; i <= 6; ++i) s.Move(139 + 70 * i, 139 + 25 * i).Click(139 + 70 * i, 139 + 25 * i);
  return s.Rest();
}

Script StretchedCopyShot() {
  Steps s;
  Subject(s, 20, 20);
  s.Options(Button::Recortes, {2, 0});
  s.Click(20, 20).Move(139, 139).Click(139, 139);
  // The target is a second rectangle, about 300 by 220 pixels for a source of 120 by 120, and
  // unlike the plain copy it takes a further click to confirm.
  s.Click(220, 40).Move(520, 260).Click(520, 260).Click(kConfirm.x, kConfirm.y);
  return s.Rest();
}

// The subject twice, the effect on the right one.
Script EffectShot(int effect) {
  Steps s;
  Subject(s, 60, 90);
  Subject(s, 380, 90);
  // Chosen after both subjects, which leave 14 as foreground and background. In the subject only
  // the disc has colour 14, so effects that look for the foreground colour act on the disc.
  s.Options(Button::Efectos, {effect}).Colours(14, 13);
  s.Shape(380, 90, 380 + kSubject - 1, 90 + kSubject - 1);
  s.Press(Button::Efectos);
  return s.Rest();
}

Script EffectShot0() {
  return EffectShot(0);
}
Script EffectShot1() {
  return EffectShot(1);
}
Script EffectShot2() {
  return EffectShot(2);
}
Script EffectShot3() {
  return EffectShot(3);
}
Script EffectShot4() {
  return EffectShot(4);
}
Script EffectShot5() {
  return EffectShot(5);
}
Script EffectShot6() {
  return EffectShot(6);
}
Script EffectShot7() {
  return EffectShot(7);
}

// Sixteen bars, one in each colour, and three strips across them in the
// three greys.
Script GreysShot() {
  Steps s;
  s.Options(Button::Cuadros, {1});
  // Sixteen bars of 40 pixels fill the width: bar c runs from 40c to 40c + 39, and bar 15 ends at
  // 639. Foreground and background are equal, so each bar is one plain colour.
  for (int c = 0; c < 16; ++c) s.Colours(c, c).Shape(40 * c, 0, 40 * c + 39, 299);
  for (int option = 0; option < 3; ++option) {
    // The tops are 70, 150 and 230 and each strip is 60 rows high, which leaves 20 rows of plain
    // colour between strips for comparison.
    const int top = 70 + 80 * option;
    s.Options(Button::Grises, {option}).Shape(0, top, 639, top + 59);
  }
  return s.Rest();
}

Script MagnifierShot() {
  Steps s;
  Subject(s, 60, 60);
  // The first click chooses the square to enlarge. Colour 13 is picked after it and before the two
  // clicks in the panel, which lie 10 pixels apart.
  s.Press(Button::Lupa).Click(150, 150).Colours(13, 0).Click(492, 402).Click(502, 402);
  return s.Rest();
}

Script PaletteEditorShot() {
  Steps s;
  Subject(s, 60, 60);
  // The foreground must be chosen before the editor opens, since that is the colour it shows.
  s.Colours(14, 0).Press(Button::PaletteEditor).Click(230, 170);
  return s.Done();
}

// Saves the picture as CASA.PCX, whole.
Steps& SaveAsCasa(Steps& s) {
  // The literal is split after the escape because C and A are hexadecimal digits and would
  // otherwise be read as part of it.
  s.Press(Button::Save)
      .Keys(
          "\x7F"
          "CASA\r");
  s.Click(kAnswerSi.x, kAnswerSi.y);
  return s;
}

// The name is typed without the closing carriage return, so the entry is still open when the
// script ends.
Script NamingShot() {
  Steps s;
  Subject(s, 60, 60);
  s.Press(Button::Save)
      .Keys(
          "\x7F"
          "CASA");
  return s.Done();
}

// Here the carriage return finishes the name, and the question that follows is left unanswered on
// the screen.
Script WholePictureShot() {
  Steps s;
  Subject(s, 60, 60);
  s.Press(Button::Save)
      .Keys(
          "\x7F"
          "CASA\r");
  return s.Done();
}

Script OverwriteShot() {
  Steps s;
  Subject(s, 60, 60);
  // The first save puts the file on the drive, so that the second press of the button finds the
  // name taken.
  SaveAsCasa(s).Move(kRest.x, kRest.y).Press(Button::Save);
  return s.Done();
}

Script FileChooserShot() {
  Steps s;
  Subject(s, 60, 60);
  // Saving first gives the chooser a file made by the program itself, beside those from
  // PrepareFolders.
  SaveAsCasa(s).Move(kRest.x, kRest.y).Press(Button::Load);
  return s.Done();
}

void PrepareFolders(const std::filesystem::path& drive) {
  for (const char* name : {"DIBUJOS", "FOTOS"}) std::filesystem::create_directory(drive / name);
  // Opening the stream creates the file and the end of the statement closes it, so the files are
  // complete before the program starts. They stay empty, as the shot only lists them.
  for (const char* name : {"PLAYA.PCX", "GATO.PCX"}) std::ofstream(drive / name) << "";
}

Script ExitShot() {
  Steps s;
  Subject(s, 60, 60);
  s.Press(Button::Exit);
  return s.Done();
}

// A file that is no picture, chosen from the list.
Script WrongFormatShot() {
  Steps s;
  Subject(s, 60, 60);
  // The file from the list and "  SI", then not saving the picture first.
  s.Press(Button::Load).Hold(250, 235, 0, 3).Click(250, 235).Hold(480, 240, 0, 3).Click(480, 240);
  // Answers the question about saving. As with the clicks before it, three readings without a
  // button come first.
  s.Hold(320, 320, 0, 3).Click(320, 320);
  return s.Done();
}

// WrongFormatShot picks this file by its place in the list, at (250, 235). More files here could
// move it from under that click.
void PrepareNotes(const std::filesystem::path& drive) {
  std::ofstream(drive / "NOTAS.PCX") << "una lista de la compra\n";
}

// The order of this table is the order on the page. A name becomes the PNG's file name as well as
// its link, so it must be unique and fit for a file name. The optional last member fills the drive
// before the program starts.
constexpr Shot kShots[] = {
    {"start", "PINTAVELOZ as it starts: the canvas window above, the control panel below.", Start},
    {"boxes",
     "CUADROS: a box takes three clicks of the left button, not a drag: click one corner, "
     "move, click the other corner to hold the outline, and click once more to draw it; "
     "the right button steps back. Here gradients from side to side and from top to "
     "bottom, a patterned box, a thick outline.",
     BoxesShot},
    {"options",
     "A right click on a tool button opens its options: here the seven fills and "
     "the two shapes of CUADROS.",
     OptionsDialogShot},
    {"lines_polygons",
     "LINEAS and POLIGONOS: a click for each point, the right button to end. A thick "
     "chain of lines, a patterned star, and a new line following the pointer.",
     LinesShot},
    {"circles", "CIRCULOS: circles and ellipses, outlined or filled with a pattern.", CirclesShot},
    {"pencil", "LAPIZ: strokes with four brushes, one of them in random colours.", PencilShot},
    {"fill", "RELLENO: three closed areas flooded with three patterns.", FillShot},
    {"spiral", "ESPIRALES: the curve of a circle rolling inside another.", SpiralShot},
    {"text", "TEXTOS: the four stroked fonts, the third outlined, the fourth underlined.",
     TextShot},
    {"copy", "RECORTES: the shape on the left copied onto the box on the right, replacing it.",
     CopyShot0},
    {"copy_xor", "RECORTES with XOR: the copy combined with what lies beneath.", CopyShot1},
    {"copy_or", "RECORTES with OR.", CopyShot2},
    {"copy_and", "RECORTES with AND.", CopyShot3},
    {"copy_not", "RECORTES with NOT: the copy in inverted colours.", CopyShot4},
    {"copy_repeated", "RECORTES, repeated: every click stamps the copy again along the way.",
     RepeatedCopyShot},
    {"copy_stretched", "RECORTES, stretched: the shape drawn into a larger rectangle.",
     StretchedCopyShot},
    {"effect_mirror", "EFECTOS: the right shape mirrored from left to right.", EffectShot0},
    {"effect_flip", "EFECTOS: turned upside down.", EffectShot1},
    {"effect_rotate", "EFECTOS: a square turned a quarter.", EffectShot2},
    {"effect_replace",
     "EFECTOS: the foreground colour (yellow) replaced by the background "
     "colour (magenta).",
     EffectShot3},
    {"effect_outline", "EFECTOS: the yellow shapes outlined.", EffectShot4},
    {"effect_shadow", "EFECTOS: the yellow shapes shadowed.", EffectShot5},
    {"effect_fade_across", "EFECTOS: yellow fading into magenta from left to right.", EffectShot6},
    {"effect_fade_down", "EFECTOS: yellow fading into magenta from top to bottom.", EffectShot7},
    {"greys",
     "GRISES: the sixteen colours, and three strips in dithered black and white, in "
     "four greys, and as grey edges.",
     GreysShot},
    {"magnifier", "LUPA: the framed square enlarged in the panel, two pixels painted there.",
     MagnifierShot},
    {"palette_editor", "The palette editor: red, green and blue of the foreground colour.",
     PaletteEditorShot},
    {"name_picture", "Saving a picture without a name asks for one.", NamingShot},
    {"whole_picture", "Saving asks whether to save the whole picture or an area of it.",
     WholePictureShot},
    {"overwrite", "Saving again under a name that is taken asks first.", OverwriteShot},
    {"file_chooser", "Loading: the file chooser with the pictures and folders of the drive.",
     FileChooserShot, PrepareFolders},
    {"wrong_format", "Loading a file that is no picture: the message over the whole picture.",
     WrongFormatShot, PrepareNotes},
    {"exit", "The exit button asks whether to save the picture first.", ExitShot},
};

// A host folder of its own for one run, removed with what it holds.
class DriveFolder {
 public:
  DriveFolder() {
    // mkdtemp writes the real name over the six X characters in place, so it needs a string that
    // can be changed. On failure path_ stays empty, which RenderShot checks.
    std::string pattern = (std::filesystem::temp_directory_path() / "tour.XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~DriveFolder() {
    // The error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  // A copy would remove the same folder a second time, possibly while the other object still uses
  // it.
  DriveFolder(const DriveFolder&) = delete;
  DriveFolder& operator=(const DriveFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The scripted machine's mouse and keyboard, with the screen taken at the
// moment the program asks for input the script no longer holds. Dialogs
// and the whole picture's view put back the screen beneath them when the
// end of the script unwinds them, so a picture taken afterwards would miss
// them.
class ScreenAtEnd {
 public:
  // Keeps a reference, so the Vga must outlive this object; the screen itself is copied only when
  // the script ends.
  explicit ScreenAtEnd(const platform::Vga& vga) : vga_(vga) {}
  template <typename Read>
  auto Take(Read read) {
    try {
      return read();
    } catch (const platform::ScriptEnded&) {
      // Only the first end counts: a poll made during the unwinding could find dialogs already
      // gone. The exception is then passed on, since RenderShot waits for it to leave the main
      // loop.
      if (!screen) screen = vga_;
      throw;
    }
  }
  std::optional<platform::Vga> screen;

 private:
  const platform::Vga& vga_;
};

// Stands between the program and the scripted mouse, and passes the calls that read the pointer or
// the buttons through Take, where the end of the script can show.
class WatchedMouse final : public platform::MouseDriver {
 public:
  WatchedMouse(platform::MouseDriver& mouse, ScreenAtEnd& end) : mouse_(mouse), end_(end) {}
  bool Reset() override {
    // This wrapper is a MouseDriver in its own right, so its own counter is reset along with the
    // driver it wraps.
    ResetCounter();
    return mouse_.Reset();
  }
  platform::PointerPosition Position() override {
    return end_.Take([&] { return mouse_.Position(); });
  }
  int Buttons() override {
    return end_.Take([&] { return mouse_.Buttons(); });
  }
  void SetPosition(int x, int y) override { mouse_.SetPosition(x, y); }

 protected:
  void OnVisibilityChanged(bool) override {}

 private:
  platform::MouseDriver& mouse_;
  ScreenAtEnd& end_;
};

class WatchedKeyboard final : public platform::Keyboard {
 public:
  WatchedKeyboard(platform::Keyboard& keyboard, ScreenAtEnd& end)
      : keyboard_(keyboard), end_(end) {}
  // Watched as well as ReadKey, because a program that polls for keys can meet the end of the
  // script here without ever reading one.
  bool KeyWaiting() override {
    return end_.Take([&] { return keyboard_.KeyWaiting(); });
  }
  unsigned char ReadKey() override {
    return end_.Take([&] { return keyboard_.ReadKey(); });
  }
  void DiscardKeys() override { keyboard_.DiscardKeys(); }

 private:
  platform::Keyboard& keyboard_;
  ScreenAtEnd& end_;
};

}  // namespace

// The table has static storage, so the span stays valid for the whole run.
std::span<const Shot> Shots() {
  return kShots;
}

// Returns an empty string on success and otherwise the reason, which the caller prints after the
// shot's name.
std::string RenderShot(const Shot& shot, const std::filesystem::path& icon_sheet,
                       const std::filesystem::path& png) {
  // Declared first so that it is destroyed last: the folder is removed only after the app and the
  // machine that use it are gone.
  const DriveFolder drive;
  if (drive.path().empty()) return "no temporary folder for drive C:";
  std::error_code error;
  std::filesystem::copy_file(icon_sheet, drive.path() / "iconos.pic", error);
  if (error) return "cannot copy " + icon_sheet.string() + ": " + error.message();
  // Must come before the program runs, since the script expects to find these files on the drive.
  if (shot.prepare != nullptr) shot.prepare(drive.path());
  platform::DosSetup setup;
  setup.drives.SetDrive('C', drive.path().string());
  platform::ScriptedMachine scripted(shot.script(), std::move(setup));
  const platform::Machine devices = scripted.machine();
  ScreenAtEnd end(scripted.vga);
  WatchedMouse mouse(devices.mouse, end);
  WatchedKeyboard keyboard(devices.keyboard, end);
  // The app gets the watching mouse and keyboard in place of the machine's own; the other devices
  // are passed through as they are.
  app::App app(platform::Machine{devices.vga, devices.display, mouse, keyboard, devices.console,
                                 devices.dos, devices.printer, devices.speaker, devices.timer,
                                 devices.program_folder});
  try {
    // A true result from StartUp means that there is nothing to run.
    if (program::StartUp(app)) return "the program did not start";
    program::RunMainLoop(app);
    // A normal return is a fault here: a script should run out while the program is still asking
    // for input.
    return "the program ended before the script did";
  } catch (const platform::ScriptEnded&) {
  }
  // The exception came from a call that does not pass through Take, so no screen was copied.
  if (!end.screen) return "the script ended elsewhere than in a poll";
  if (!png::WriteScreenPng(png.string(), *end.screen)) return "cannot write " + png.string();
  return {};
}

std::string TourPage() {
  std::string page =
      "# A tour of PINTAVELOZ\n\n"
      "Each picture is the screen of the real program, driven by a script of mouse\n"
      "moves, clicks and keys on the test machine; `cmake --build BUILD --target tour`\n"
      "draws them again, and the `tour` test fails when one here is out of date.\n";
  // Each entry is the caption and then the picture, named without a folder because the PNG files
  // lie beside the page.
  for (const Shot& shot : kShots) {
    page += "\n";
    page += shot.caption;
    page += "\n\n![";
    page += shot.name;
    page += "](";
    page += shot.name;
    page += ".png)\n";
  }
  return page;
}

}  // namespace tour
