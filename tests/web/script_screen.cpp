// The scripted machine's side of the page's drawing test: a drawing script
// (drawing_script.txt) played through the real program on the test
// machine, and the screen it leaves written as a 640 x 480 binary PPM in
// the colours it shows, for a pixel-for-pixel comparison with the page's
// canvas after the same script played through the browser's events.
//   web_script_screen SCRIPT OUT.ppm
#include <array>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/app.h"
#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "platform/scanout.h"
#include "platform/scripted/script.h"
#include "tests/support/scenario.h"
#include "tests/support/temp_folder.h"

namespace {

// Each pointer state of the script stands for as long as the page takes to
// go idle after it: enough readings for every handler that waits for a
// release, and for a held pencil to stamp again in place (every 10 ms).
constexpr int kReadingsPerState = 50;

constexpr std::array<std::pair<std::string_view, int>, 3> kNamedKeys = {{
    {"Enter", platform::kKeyEnter},
    {"Backspace", platform::kKeyBackspace},
    {"Escape", platform::kKeyEscape},
}};

// The script's lines: "point X Y BUTTONS", "keys TEXT" (UTF-8) and
// "key NAME"; '#' starts a comment. A typed key leaves the pointer where
// it was, with no button down, as the page's keys do.
std::optional<platform::Script> ReadScript(std::istream& in, std::string& fault) {
  platform::Script script;
  std::string line;
  int number = 0;
  int x = 0;
  int y = 0;
  while (std::getline(in, line)) {
    ++number;
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string kind;
    words >> kind;
    if (kind == "point") {
      int buttons = 0;
      if (!(words >> x >> y >> buttons)) {
        fault = "line " + std::to_string(number) + ": point X Y BUTTONS";
        return std::nullopt;
      }
      script.Hold(x, y, buttons, kReadingsPerState);
    } else if (kind == "keys" && line.size() > 5) {
      const auto cp437 = platform::Utf8ToCp437(std::string_view(line).substr(5));
      if (!cp437) {
        fault = "line " + std::to_string(number) + ": a character code page 437 lacks";
        return std::nullopt;
      }
      script.Keys(*cp437).Hold(x, y, 0, kReadingsPerState);
    } else if (kind == "key") {
      std::string name;
      words >> name;
      std::optional<int> byte;
      for (const auto& [key, value] : kNamedKeys) {
        if (name == key) byte = value;
      }
      if (!byte) {
        fault = "line " + std::to_string(number) + ": no key named " + name;
        return std::nullopt;
      }
      script.Keys(std::string(1, static_cast<char>(*byte))).Hold(x, y, 0, kReadingsPerState);
    } else {
      fault = "line " + std::to_string(number) + ": not a step";
      return std::nullopt;
    }
  }
  return script;
}

std::uint32_t RgbPixel(std::uint8_t red, std::uint8_t green, std::uint8_t blue, const void*) {
  return (std::uint32_t{red} << 16) | (std::uint32_t{green} << 8) | blue;
}

bool WritePpm(const std::string& path, const platform::Vga& vga) {
  const platform::ShownPalette palette = platform::MakeShownPalette(vga, RgbPixel, nullptr);
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(platform::kScreenWidth) *
                                    platform::kScreenHeight);
  platform::ScanOutRows(vga, palette, 0, platform::kScreenHeight - 1, 1,
                        reinterpret_cast<std::uint8_t*>(pixels.data()), platform::kScreenWidth * 4);
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << platform::kScreenWidth << " " << platform::kScreenHeight << "\n255\n";
  for (const std::uint32_t pixel : pixels) {
    const char rgb[3] = {static_cast<char>(pixel >> 16), static_cast<char>(pixel >> 8),
                         static_cast<char>(pixel)};
    out.write(rgb, 3);
  }
  out.close();
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: web_script_screen SCRIPT OUT.ppm\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << "web_script_screen: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::string fault;
  std::optional<platform::Script> script = ReadScript(in, fault);
  if (!script) {
    std::cerr << "web_script_screen: " << argv[1] << ": " << fault << "\n";
    return 1;
  }
  const testing_support::TempFolder folder;
  auto machine = testing_support::MakeMachine(std::move(*script), folder);
  app::App app(machine->machine());
  bool started = false;
  testing_support::RunUntilScriptEnds(*machine, app, started, platform::Script());
  if (machine->StepsLeft() != 0 || !machine->WindowOpen()) {
    std::cerr << "web_script_screen: the program did not take the whole script\n";
    return 1;
  }
  if (!WritePpm(argv[2], machine->vga)) {
    std::cerr << "web_script_screen: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
