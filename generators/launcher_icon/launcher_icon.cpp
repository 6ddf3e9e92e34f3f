// Draws the launcher icon: the name plate of iconos.pic, as the program
// puts it on the screen, scaled into a square of the plate's own ground
// colour and written as a PNG.
//
//   launcher_icon ICONOS_PIC SIZE OUT.png
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/app.h"
#include "app/icon_sheet.h"
#include "generators/png/png_writer.h"
#include "generators/png/vga_picture.h"
#include "platform/cp437.h"
#include "platform/scripted/scripted_machine.h"

namespace {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<png::Rgb> pixels;
  const png::Rgb& At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// The plate in the colours it shows, drawn by the graphics library from
// the record the program's own loader read.
bool ReadNamePlate(const std::filesystem::path& sheet_path, Image& plate, std::string& error) {
  if (sheet_path.filename() != "iconos.pic") {
    error = "the icon sheet must be called iconos.pic";
    return false;
  }
  platform::DosSetup setup;
  setup.drives.SetDrive('C', std::filesystem::absolute(sheet_path).parent_path().string());
  platform::ScriptedMachine machine(platform::Script{}, std::move(setup));
  app::App app(machine.machine());
  graphics::Graphics& g = app.g;
  g.registerbgidriver(graphics::BuiltinDriver::EgaVga);
  int driver = graphics::kVga;
  int mode = graphics::kVgaHi;
  g.initgraph(driver, mode, "");
  if (g.graphresult() != graphics::kGrOk) {
    error = "the graphics mode did not start";
    return false;
  }
  if (const auto failure = app::LoadIconSheet(machine.dos(), "", app.icons)) {
    error = platform::Cp437ToUtf8(failure->report);
    return false;
  }
  const auto& record = app.icons.name_plate;
  plate.width = (record[0] | record[1] << 8) + 1;
  plate.height = (record[2] | record[3] << 8) + 1;
  g.putimage(0, 0, record, graphics::PutOp::Copy);
  const auto palette = png::ShownPalette(machine.vga);
  for (int y = 0; y < plate.height; ++y) {
    for (int x = 0; x < plate.width; ++x) {
      plate.pixels.push_back(palette[png::VgaPixel(machine.vga, x, y)]);
    }
  }
  return true;
}

// The plate's ground: its most frequent colour.
png::Rgb Ground(const Image& plate) {
  std::map<std::array<std::uint8_t, 3>, int> counts;
  for (const png::Rgb& c : plate.pixels) ++counts[{c.red, c.green, c.blue}];
  const auto most =
      std::max_element(counts.begin(), counts.end(),
                       [](const auto& a, const auto& b) { return a.second < b.second; });
  return {most->first[0], most->first[1], most->first[2]};
}

// The plate centred in the square. An icon at least as wide as the plate
// shows it at a whole scale, pixel for pixel as on the screen; a smaller
// one takes the whole width, each icon pixel the average of the plate area
// it covers (a box filter), so the letters keep their colours instead of
// losing whole columns.
std::vector<std::uint8_t> SquareIcon(const Image& plate, int size) {
  const double scale = size >= plate.width ? std::floor(static_cast<double>(size) / plate.width)
                                           : static_cast<double>(size) / plate.width;
  const double left = std::floor((size - plate.width * scale) / 2);
  const double top = std::floor((size - plate.height * scale) / 2);
  const png::Rgb ground = Ground(plate);
  auto source = [&](int x, int y) -> const png::Rgb& {
    const bool inside = x >= 0 && y >= 0 && x < plate.width && y < plate.height;
    return inside ? plate.At(x, y) : ground;
  };
  std::vector<std::uint8_t> rgb;
  rgb.reserve(static_cast<std::size_t>(size) * size * 3);
  for (int ty = 0; ty < size; ++ty) {
    const double y0 = (ty - top) / scale;
    const double y1 = (ty + 1 - top) / scale;
    for (int tx = 0; tx < size; ++tx) {
      const double x0 = (tx - left) / scale;
      const double x1 = (tx + 1 - left) / scale;
      double sum[3] = {0, 0, 0};
      double area = 0;
      for (int sy = static_cast<int>(std::floor(y0)); sy < y1; ++sy) {
        const double h = std::min<double>(sy + 1, y1) - std::max<double>(sy, y0);
        for (int sx = static_cast<int>(std::floor(x0)); sx < x1; ++sx) {
          const double w = std::min<double>(sx + 1, x1) - std::max<double>(sx, x0);
          const png::Rgb& c = source(sx, sy);
          sum[0] += w * h * c.red;
          sum[1] += w * h * c.green;
          sum[2] += w * h * c.blue;
          area += w * h;
        }
      }
      for (double s : sum) rgb.push_back(static_cast<std::uint8_t>(std::lround(s / area)));
    }
  }
  return rgb;
}

}  // namespace

int main(int argc, char** argv) {
  int size = 0;
  if (argc == 4) {
    const std::string_view text = argv[2];
    std::from_chars(text.data(), text.data() + text.size(), size);
  }
  if (argc != 4 || size < 16 || size > 1024) {
    std::fprintf(stderr, "usage: launcher_icon ICONOS_PIC SIZE OUT.png (SIZE 16 to 1024)\n");
    return 2;
  }
  Image plate;
  std::string error;
  if (!ReadNamePlate(argv[1], plate, error)) {
    std::fprintf(stderr, "launcher_icon: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  if (!png::WritePng(argv[3], size, size, SquareIcon(plate, size))) {
    std::fprintf(stderr, "launcher_icon: cannot write %s\n", argv[3]);
    return 1;
  }
  return 0;
}
