// The text tool's costs: a typed letter with its caret, the finishing of a
// line, and a whole entry through the tool itself.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "app/app.h"
#include "app/picture_store.h"
#include "app/trackers/drag_state.h"
#include "app/trackers/tracker_set.h"
#include "app/viewports.h"
#include "bench/bench_check.h"
#include "platform/scripted/scripted_machine.h"
#include "tools/styled_text.h"
#include "tools/text.h"
#include "tools/tools.h"

namespace {

using platform::Script;

// 80 letters of ordinary text.
const std::string kLine =
    "El veloz murcielago hindu comia feliz cardillo y kiwi; la cig\x81"
    "e\xA4"
    "a tocaba el saxo";

struct Size {
  int width;
  int height;
};
// A word-sized rectangle, and the largest letters with which the line of
// 80 still fits the canvas window's width (found at start), as high as the
// window.
constexpr Size kWordSize{100, 50};
Size kLargestLineSize{0, 299};

// The library in graphics mode with every font, the trackers, the canvas
// viewport and the text style; the mouse rests with no button down.
struct TextCanvas {
  explicit TextCanvas(Size size, int outline_and_underline = 0) {
    app.g.registerbgidriver(graphics::BuiltinDriver::EgaVga);
    for (const auto font : {graphics::kTriplexFont, graphics::kSmallFont, graphics::kSansSerifFont,
                            graphics::kGothicFont}) {
      app.g.registerbgifont(font);
    }
    int driver = graphics::kVga, mode = graphics::kVgaHi;
    app.g.initgraph(driver, mode, "");
    app.state.trackers = std::make_unique<trackers::TrackerSet>(app.g);
    app.state.planes = std::make_unique<app::PicturePlanes>();
    app::SetCanvasViewport(app.g);
    tools::TextState& style = app::StateOf<tools::TextState>(app, tools::kText);
    style.text_outline_option = static_cast<app::Int16>(outline_and_underline);
    style.text_underline_option = static_cast<app::Int16>(outline_and_underline);
    app.state.background_colour = 3;
    SetSize(size);
  }
  // The letter size as the text tool sets it for the rectangle.
  void SetSize(Size size) {
    app.g.settextstyle(graphics::kTriplexFont, graphics::kHorizDir, 4);
    const int multx = static_cast<int>(11.0 * size.width / app.g.textwidth("M"));
    const int multy = static_cast<int>(9.0 * size.height / app.g.textheight("M"));
    app.g.setusercharsize(multx, 10, multy, 10);
  }
  void Caret(int x) {
    app.g.setcolor(15);
    app.g.setwritemode(graphics::WriteMode::Xor);
    app.g.setlinestyle(graphics::kSolidLine, 0, graphics::kNormWidth);
    app.g.line(x, 0, x, app.g.textheight("M"));
  }
  platform::ScriptedMachine machine{Script().Move(600, 460), platform::DosSetup{}};
  app::App app{machine.machine()};
};

using bench_check::Mismatch;
using bench_check::Passed;
using bench_check::Picture;

// Text drawn on a blank canvas: something drawn, nothing outside the
// text's reach, only the style's colours: the foreground, and the
// background of the ring when ringed.
Mismatch CheckText(std::string_view what, TextCanvas& canvas, std::string_view text, int ringed) {
  const Picture drawn = bench_check::PictureOf(canvas.machine.vga);
  const tools::StyledTextArea reach = tools::StyledTextReach(canvas.app, 0, 0, text);
  const int ink = canvas.app.state.foreground_colour, ring = canvas.app.state.background_colour;
  int inked = 0, ringed_pixels = 0;
  for (int y = 0; y < platform::kScreenHeight; ++y) {
    for (int x = 0; x < platform::kScreenWidth; ++x) {
      const int c = drawn.Get(x, y);
      if (c == 0) continue;
      const bool inside =
          x >= reach.left && x <= reach.right && y >= reach.top && y <= reach.bottom;
      if (!inside || (c != ink && !(ringed && c == ring))) {
        return std::string(what) + ": colour " + std::to_string(c) + " at " + bench_check::At(x, y);
      }
      (c == ink ? inked : ringed_pixels)++;
    }
  }
  if (inked == 0 || (ringed && ringed_pixels == 0)) return std::string(what) + ": nothing drawn";
  return std::nullopt;
}

// One key of the entry: the caret off, the letter, the caret on at the
// letter's end.
void BM_TypedLetterWithCaret(benchmark::State& state) {
  const Size size = state.range(0) == 0 ? kWordSize : kLargestLineSize;
  const int ringed = static_cast<int>(state.range(1));
  {
    // The letter as it is drawn alone, between the caret XORed in at the
    // start and at the end.
    const std::string_view letter(kLine.data(), 1);
    TextCanvas alone(size, ringed);
    alone.app.g.setwritemode(graphics::WriteMode::Copy);
    tools::DrawStyledText(alone.app, 0, 0, letter);
    if (!Passed(state, CheckText("a letter", alone, letter, ringed))) return;
    const Picture letter_pixels = bench_check::PictureOf(alone.machine.vga);
    TextCanvas once(size, ringed);
    once.Caret(0);
    once.app.g.setwritemode(graphics::WriteMode::Copy);
    tools::DrawStyledText(once.app, 0, 0, letter);
    const int end = once.app.g.textwidth(letter);
    once.Caret(end);
    const int caret_bottom = once.app.g.textheight("M");
    Picture expected;
    for (int y = 0; y <= caret_bottom; ++y) expected.Set(0, y, 15);
    for (int y = 0; y < platform::kScreenHeight; ++y) {
      for (int x = 0; x < platform::kScreenWidth; ++x) {
        if (letter_pixels.Get(x, y) != 0) expected.Set(x, y, letter_pixels.Get(x, y));
      }
    }
    for (int y = 0; y <= caret_bottom; ++y) expected.Set(end, y, expected.Get(end, y) ^ 15);
    if (!Passed(state,
                bench_check::ComparePictures("a letter with its caret",
                                             bench_check::PictureOf(once.machine.vga), expected)))
      return;
  }
  TextCanvas canvas(size, ringed);
  int x = 0;
  std::size_t i = 0;
  for (auto _ : state) {
    const std::string_view letter(&kLine[i], 1);
    canvas.Caret(x);
    canvas.app.g.setwritemode(graphics::WriteMode::Copy);
    tools::DrawStyledText(canvas.app, x, 0, letter);
    x += canvas.app.g.textwidth(letter);
    canvas.Caret(x);
    if (++i == kLine.size()) {
      i = 0;
      x = 0;
    }
    benchmark::DoNotOptimize(canvas.machine.vga.PlaneData(0));
  }
}
BENCHMARK(BM_TypedLetterWithCaret)
    ->ArgNames({"largest", "ringed"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

// Enter after a full line: the preview wiped from the store, the line in
// one piece, the canvas stored.
void BM_FinishLineOf80Letters(benchmark::State& state) {
  {
    // The line drawn and in the picture's planes.
    const int ringed = static_cast<int>(state.range(0));
    TextCanvas once(kLargestLineSize, ringed);
    once.Caret(once.app.g.textwidth(kLine));
    app::RestoreCanvas(once.app);
    once.app.g.setwritemode(graphics::WriteMode::Copy);
    tools::DrawStyledText(once.app, 0, 0, kLine);
    app::StoreCanvas(once.app);
    if (!Passed(state, CheckText("the line", once, kLine, ringed))) return;
    if (!Passed(state, bench_check::ComparePictures(
                           "the stored line", bench_check::PictureOf(once.app.state.planes->plane),
                           bench_check::PictureOf(once.machine.vga))))
      return;
  }
  TextCanvas canvas(kLargestLineSize, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    canvas.Caret(canvas.app.g.textwidth(kLine));
    app::RestoreCanvas(canvas.app);
    canvas.app.g.setwritemode(graphics::WriteMode::Copy);
    tools::DrawStyledText(canvas.app, 0, 0, kLine);
    app::StoreCanvas(canvas.app);
    benchmark::DoNotOptimize(canvas.machine.vga.PlaneData(0));
  }
  state.counters["width"] = canvas.app.g.textwidth(kLine);
}
BENCHMARK(BM_FinishLineOf80Letters)
    ->ArgName("ringed")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

// The whole entry through the tool: 80 letters typed, three taken back and
// typed again, Enter.
void EnterWholeLine(TextCanvas& canvas, const std::string& keys) {
  trackers::Tracker& t = canvas.app.state.trackers->Current();
  t.x1 = 0;
  t.y1 = 0;
  t.x2 = static_cast<std::int16_t>(kLargestLineSize.width);
  t.y2 = static_cast<std::int16_t>(kLargestLineSize.height);
  canvas.app.state.drag_state = trackers::kDragHeld;
  canvas.machine.Append(Script().Keys(keys).Move(600, 460).Move(600, 460));
  tools::kText.canvas(canvas.app, 5, 5, platform::kLeftButton);
}

void BM_WholeEntryOf80Letters(benchmark::State& state) {
  const std::string keys = kLine + "\b\b\b" + kLine.substr(kLine.size() - 3) + "\r";
  {
    // The picture holds the line as drawn in one piece, as if never mistyped.
    TextCanvas once(kLargestLineSize, 1);
    EnterWholeLine(once, keys);
    TextCanvas line(kLargestLineSize, 1);
    tools::DrawStyledText(line.app, 0, 0, kLine);
    if (!Passed(state, bench_check::ComparePictures(
                           "the entered line", bench_check::PictureOf(once.app.state.planes->plane),
                           bench_check::PictureOf(line.machine.vga))))
      return;
  }
  TextCanvas canvas(kLargestLineSize, 1);
  for (auto _ : state) {
    EnterWholeLine(canvas, keys);
    benchmark::DoNotOptimize(canvas.machine.vga.PlaneData(0));
  }
}
BENCHMARK(BM_WholeEntryOf80Letters)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  TextCanvas canvas(kWordSize);
  for (int width = 1; width < 640; ++width) {
    canvas.SetSize({width, kLargestLineSize.height});
    if (canvas.app.g.textwidth(kLine) > 640) break;
    kLargestLineSize.width = width;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
