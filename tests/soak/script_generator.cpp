#include "tests/soak/script_generator.h"

#include <algorithm>
#include <array>
#include <string>

#include "app/panel_layout.h"
#include "platform/mouse_driver.h"
#include "platform/vga.h"
#include "tests/soak/drop_files.h"

namespace soak {

std::uint64_t Random::Next() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

int Random::Below(int n) {
  return static_cast<int>(((Next() >> 32) * static_cast<std::uint64_t>(n)) >> 32);
}

namespace {

using app::layout::Region;
using platform::Script;

constexpr int kLastX = platform::kScreenWidth - 1;
constexpr int kLastY = platform::kScreenHeight - 1;

// The panel's controls other than the icon buttons, which come from their
// own table.
constexpr Region kControls[] = {
    app::layout::kNameLabel,     app::layout::kToolLabel,       app::layout::kReadoutLabel,
    app::layout::kPalette,       app::layout::kPatternStrip,    app::layout::kThicknessControl,
    app::layout::kScrollControl, app::layout::kMagnifierArrows, app::layout::kZoomPanel,
};

// Where the program's popups open: the middle of the screen.
constexpr Region kDialogArea{150, 200, 490, 430};

// The extended keys' scan codes: F1..F10, Home, up, PgUp, left, right,
// End, down, PgDn, Ins, Del, F11, F12.
constexpr std::array<int, 22> kScanCodes = {59, 60, 61, 62, 63, 64, 65, 66, 67, 68,  71,
                                            72, 73, 75, 77, 79, 80, 81, 82, 83, 133, 134};

// The desktop's keys: Ctrl+S, Ctrl+O, Ctrl+P, Ctrl+Z, Ctrl+Q.
constexpr std::array<char, 5> kControlKeys = {'\x13', '\x0F', '\x10', '\x1A', '\x11'};

// The message boxes' answers as letters.
constexpr std::array<char, 4> kAnswerKeys = {'S', 'N', 's', 'n'};

// Names typed in the name field: a PNG in either case, a PCX, a bare name.
constexpr const char* kTypedNames[] = {"FOTO.PNG", "dibujo.png", "A.PNG",       "PRUEBA.PCX",
                                       "NUEVO",    "X.PnG",      "12345678.PNG"};

struct Point {
  int x = 0;
  int y = 0;
};

class Generator {
 public:
  Generator(std::uint64_t seed, const GeneratorOptions& options)
      : random_(seed), options_(options) {}

  Script Make() {
    for (int i = 0; i < options_.actions; ++i) Action();
    if (random_.Percent(options_.ending_by_termination_percent)) script_.Terminate();
    return std::move(script_);
  }

 private:
  void Action() {
    const int roll = random_.Below(1000);
    if (roll < 240) return PressIconButton();
    if (roll < 420) return Press(InRegion(kControls[random_.Below(std::size(kControls))]));
    if (roll < 480) return Press(InRegion(app::layout::kControlPanel));
    if (roll < 740) return Canvas();
    if (roll < 840) return Press(InRegion(kDialogArea));
    if (roll < 880) return Press(AnywhereWithEdges());
    if (roll < 960) return KeyBurst();
    if (roll < 970) return TypeName();
    if (roll < 980) return Drop();
    if (roll < 990) return Rest();
    if (roll < 995) return Close();
    if (options_.out_of_range_positions) return Press(OutOfRange());
    return Rest();
  }

  // Mostly inside, sometimes exactly on an edge: regions include theirs.
  Point InRegion(const Region& r) {
    const auto coordinate = [this](int lo, int hi) {
      if (random_.Percent(10)) return random_.Percent(50) ? lo : hi;
      return random_.Between(lo, hi);
    };
    return Point{coordinate(r.x1, r.x2), coordinate(r.y1, r.y2)};
  }

  Point AnywhereWithEdges() {
    constexpr int kEdgeX[] = {0, 1, kLastX - 1, kLastX};
    constexpr int kEdgeY[] = {0, 1, 299, 300, kLastY - 1, kLastY};
    const int x = random_.Percent(40) ? kEdgeX[random_.Below(4)] : random_.Between(0, kLastX);
    const int y = random_.Percent(40) ? kEdgeY[random_.Below(6)] : random_.Between(0, kLastY);
    return Point{x, y};
  }

  Point OutOfRange() {
    constexpr int kWild[] = {-32768, -1000, -1, 640, 1000, 32767, 70000};
    Point p = AnywhereWithEdges();
    if (random_.Percent(50)) p.x = kWild[random_.Below(7)];
    if (random_.Percent(50)) p.y = kWild[random_.Below(7)];
    return p;
  }

  // Left and right most often; both together, the middle one and the
  // rarer chords now and then.
  int Buttons() {
    const int roll = random_.Below(100);
    if (roll < 50) return platform::kLeftButton;
    if (roll < 78) return platform::kRightButton;
    if (roll < 86) return platform::kLeftButton | platform::kRightButton;
    if (roll < 92) return platform::kMiddleButton;
    return random_.Between(5, 7);
  }

  // How many button readings a press lasts: a tap mostly, sometimes a
  // long hold that repeats the handler on every pass.
  int PressReadings() {
    if (random_.Percent(8)) return random_.Between(50, 3000);
    return random_.Between(1, 3);
  }

  int ReleaseReadings() {
    if (random_.Percent(10)) return random_.Between(10, 200);
    return random_.Between(1, 6);
  }

  void Hold(Point p, int buttons, int readings) {
    script_.Hold(p.x, p.y, buttons, readings);
    at_ = p;
  }

  void Press(Point p) {
    const int buttons = Buttons();
    Hold(p, buttons, PressReadings());
    // Now and then the pointer slides off before the release.
    if (random_.Percent(10)) Hold(AnywhereWithEdges(), buttons, random_.Between(1, 5));
    Hold(at_, 0, ReleaseReadings());
  }

  // A button may open a dialog, which waits for a click on one of its
  // own buttons: clicks in the middle of the screen follow, often enough
  // that most dialogs are answered and the main loop gets its turn again.
  void PressIconButton() {
    const auto* place = &app::layout::kIconButtons[random_.Below(app::layout::kButtonCount)];
    // Leaving ends the script early; the exit button gets half its share.
    if (place->button == app::layout::Button::Exit && random_.Percent(50)) {
      place = &app::layout::kIconButtons[random_.Below(app::layout::kButtonCount)];
    }
    Press(InRegion(app::layout::ButtonRegion(place->button)));
    if (random_.Percent(60)) {
      for (int i = random_.Between(1, 12); i > 0; --i) Press(InRegion(kDialogArea));
    }
  }

  Point InCanvas() { return InRegion(app::layout::kCanvasWindow); }

  // Clicks that anchor and fix shapes, drags of the pencil, and plain
  // moves that the rubber band follows, sometimes into the panel.
  void Canvas() {
    const int roll = random_.Below(100);
    if (roll < 40) {
      const int buttons = random_.Percent(65) ? platform::kLeftButton : Buttons();
      Hold(InCanvas(), buttons, PressReadings());
      Hold(at_, 0, ReleaseReadings());
    } else if (roll < 70) {
      const int buttons = random_.Percent(65) ? platform::kLeftButton : Buttons();
      Hold(InCanvas(), buttons, random_.Between(1, 3));
      Wander(buttons);
      Hold(at_, 0, ReleaseReadings());
    } else {
      Wander(0);
    }
  }

  void Wander(int buttons) {
    const Point to = random_.Percent(15) ? AnywhereWithEdges() : InCanvas();
    const Point from = at_;
    const int moves = random_.Between(1, 15);
    for (int i = 1; i <= moves; ++i) {
      Point p{from.x + (to.x - from.x) * i / moves + random_.Between(-3, 3),
              from.y + (to.y - from.y) * i / moves + random_.Between(-3, 3)};
      p.x = std::clamp(p.x, 0, kLastX);
      p.y = std::clamp(p.y, 0, kLastY);
      Hold(p, buttons, random_.Between(1, 4));
    }
  }

  // The pointer rests where it is, buttons up, for a while.
  void Rest() { Hold(at_, 0, random_.Between(20, 3000)); }

  void Close() {
    script_.Close();
    Hold(at_, 0, random_.Between(1, 5));
  }

  char Printable() {
    if (random_.Percent(70)) return static_cast<char>(random_.Between(32, 126));
    return static_cast<char>(random_.Between(32, 255));
  }

  // Key bytes as the console delivers them: printable code page 437, the
  // desktop's Ctrl keys, the answers' letters, Enter, Backspace,
  // Ctrl+Backspace, Esc, and extended keys as 0 and the scan code.
  void KeyBurst() {
    std::string keys;
    const int count = random_.Between(1, 12);
    for (int i = 0; i < count; ++i) {
      const int roll = random_.Below(100);
      if (roll < 55) {
        keys += Printable();
      } else if (roll < 63) {
        // Ctrl+Q ends most scripts early: a fifth of its share.
        char key = kControlKeys[random_.Below(kControlKeys.size())];
        if (key == '\x11' && random_.Percent(80)) key = kControlKeys[random_.Below(4)];
        keys += key;
      } else if (roll < 70) {
        keys += kAnswerKeys[random_.Below(kAnswerKeys.size())];
      } else if (roll < 78) {
        keys += '\b';
      } else if (roll < 84) {
        keys += '\r';
      } else if (roll < 88) {
        keys += '\x1B';
      } else if (roll < 91) {
        keys += '\x7F';
      } else {
        keys += '\0';
        keys += static_cast<char>(kScanCodes[random_.Below(kScanCodes.size())]);
      }
    }
    if (random_.Percent(40)) keys += '\r';
    script_.Keys(keys);
    // The keys arrive with the next mouse state; the pointer stays put.
    Hold(at_, 0, random_.Between(1, 20));
  }

  // A click on the name field, the old name rubbed out or not, a new name
  // typed and Enter (now and then Esc); often the desktop's save key
  // after it, and clicks where its questions open.
  void TypeName() {
    const Point field = InRegion(app::layout::kNameLabel);
    Hold(field, platform::kLeftButton, 1);
    Hold(field, 0, random_.Between(1, 3));
    std::string keys;
    if (random_.Percent(70)) keys.append(static_cast<std::size_t>(random_.Between(1, 16)), '\b');
    keys += kTypedNames[random_.Below(std::size(kTypedNames))];
    keys += random_.Percent(90) ? '\r' : '\x1B';
    if (random_.Percent(50)) keys += '\x13';
    script_.Keys(keys);
    Hold(at_, 0, random_.Between(1, 20));
    if (random_.Percent(50)) {
      for (int i = random_.Between(1, 4); i > 0; --i) Press(InRegion(kDialogArea));
    }
  }

  // A file from the desktop: most often one the program can load, then
  // the question whether to save first, answered with a click or a key.
  void Drop() {
    const int count = static_cast<int>(std::size(kDropFiles));
    const int pick = random_.Percent(50) ? random_.Below(4) : random_.Below(count);
    script_.Drop(kDropFiles[pick].name);
    Hold(at_, 0, random_.Between(1, 5));
    for (int i = random_.Between(0, 3); i > 0; --i) {
      if (random_.Percent(40)) {
        const std::string answer(1, "SsNn\r\x1B"[random_.Below(6)]);
        script_.Keys(answer);
        Hold(at_, 0, random_.Between(1, 5));
      } else {
        Press(InRegion(kDialogArea));
      }
    }
  }

  Random random_;
  GeneratorOptions options_;
  Script script_;
  Point at_{320, 150};
};

}  // namespace

Script GenerateScript(std::uint64_t seed, const GeneratorOptions& options) {
  return Generator(seed, options).Make();
}

}  // namespace soak
