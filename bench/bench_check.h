// The check every benchmark makes once before it times: the work it times
// gives the result a plain, obviously correct loop gives. A benchmark that
// times a broken path (nothing drawn, an area turned black) would report it
// as fast, so a wrong result skips the benchmark with an error, and
// bench/run_all.sh fails on every error but one that starts with
// kNotOnThisMachine (a processor path or a peer program missing here).
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/fill_patterns.h"
#include "graphics/graphics.h"
#include "platform/planar.h"
#include "platform/scanout.h"
#include "platform/vga.h"

namespace bench_check {

inline constexpr std::string_view kWrongResult = "wrong result: ";
inline constexpr std::string_view kNotOnThisMachine = "not on this machine: ";

// What differs from the plain result, or nothing.
using Mismatch = std::optional<std::string>;

// Skips the benchmark with a wrong result as its error.
inline void Fail(benchmark::State& state, const std::string& what) {
  state.SkipWithError((std::string(kWrongResult) + what).c_str());
}

// Skips the benchmark for what this machine lacks; not a failure.
inline void NotOnThisMachine(benchmark::State& state, const std::string& what) {
  state.SkipWithError((std::string(kNotOnThisMachine) + what).c_str());
}

// Fails the benchmark on a mismatch; true when there is none.
inline bool Passed(benchmark::State& state, const Mismatch& mismatch) {
  if (mismatch) Fail(state, *mismatch);
  return !mismatch;
}

// A place on the screen, for the messages.
inline std::string At(int x, int y) {
  return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// One palette index a pixel, 640 x 480.
struct Picture {
  std::vector<std::uint8_t> pixels =
      std::vector<std::uint8_t>(platform::kScreenWidth * platform::kScreenHeight);
  static bool OnScreen(int x, int y) {
    return x >= 0 && y >= 0 && x < platform::kScreenWidth && y < platform::kScreenHeight;
  }
  int Get(int x, int y) const { return pixels[y * platform::kScreenWidth + x]; }
  // Places off the screen are passed over.
  void Set(int x, int y, int colour) {
    if (OnScreen(x, y)) pixels[y * platform::kScreenWidth + x] = static_cast<std::uint8_t>(colour);
  }
};

// Four planes in the layout of video memory, read a pixel at a time.
inline Picture PictureOf(const platform::ConstPlanePointers& planes) {
  Picture picture;
  for (int y = 0; y < platform::kScreenHeight; ++y) {
    for (int x = 0; x < platform::kScreenWidth; ++x) {
      picture.Set(x, y, platform::GetPlanarPixel(planes, x, y));
    }
  }
  return picture;
}
inline Picture PictureOf(const platform::Vga& vga) {
  return PictureOf(platform::PlanesOf(vga));
}
// The picture's off-screen planes.
inline Picture PictureOf(const std::array<platform::Plane, platform::kPlaneCount>& planes) {
  return PictureOf(platform::PlanesOf(planes));
}

// The first pixel that differs and how many do.
inline Mismatch ComparePictures(std::string_view what, const Picture& actual,
                                const Picture& expected) {
  int wrong = 0, first_x = 0, first_y = 0;
  for (int y = 0; y < platform::kScreenHeight; ++y) {
    for (int x = 0; x < platform::kScreenWidth; ++x) {
      if (actual.Get(x, y) == expected.Get(x, y)) continue;
      if (wrong++ == 0) first_x = x, first_y = y;
    }
  }
  if (wrong == 0) return std::nullopt;
  return std::string(what) + ": " + std::to_string(wrong) + " pixels differ, the first at " +
         At(first_x, first_y) + " is " + std::to_string(actual.Get(first_x, first_y)) +
         ", expected " + std::to_string(expected.Get(first_x, first_y));
}

// The pixels that differ between two pictures, for work whose exact
// result has no plain rule (letters, a spray): what it changed.
inline int ChangedPixels(const Picture& before, const Picture& after) {
  int changed = 0;
  for (std::size_t i = 0; i < before.pixels.size(); ++i)
    changed += before.pixels[i] != after.pixels[i];
  return changed;
}

// The colour a fill style gives a screen pixel: the 8 x 8 pattern is tied
// to screen positions, its clear bits colour 0.
inline int PatternColour(int style, int colour, int x, int y) {
  const graphics::FillPattern& pattern = graphics::FillPatternOf(style);
  return (pattern[y % 8] >> (7 - x % 8)) & 1 ? colour : 0;
}

// A rectangle of pixels, edges inclusive.
struct Window {
  int x1 = 0;
  int y1 = 0;
  int x2 = platform::kScreenWidth - 1;
  int y2 = platform::kScreenHeight - 1;
  bool Contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};
// The canvas window of the program, where the tools draw.
inline constexpr Window kCanvasWindow{0, 0, 639, 299};

// The pixels of a straight line by its definition: along the longer axis
// one pixel a step, across it the one nearest the true line, halves rounded
// away from the end with the smaller coordinate along the longer axis (the
// start); a thick line adds the pixel either side across the longer axis.
template <typename Pixel>
void ForEachLinePixel(int x1, int y1, int x2, int y2, int thickness, Pixel pixel) {
  const bool flat = std::abs(x2 - x1) >= std::abs(y2 - y1);
  if (flat ? x2 < x1 : y2 < y1) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const int along = flat ? x2 - x1 : y2 - y1;
  const int across = flat ? y2 - y1 : x2 - x1;
  const int reach = thickness == graphics::kThickWidth ? 1 : 0;
  for (int i = 0; i <= along; ++i) {
    const int off = along == 0 ? 0 : (2 * i * std::abs(across) + along) / (2 * along);
    const int side = across < 0 ? -off : off;
    for (int s = -reach; s <= reach; ++s) {
      if (flat) {
        pixel(x1 + i, y1 + side + s);
      } else {
        pixel(x1 + side + s, y1 + i);
      }
    }
  }
}

// A line drawn into the picture as the library's line() draws it in a
// viewport at the screen's top-left corner that clips to `clip`.
inline void PlainLine(Picture& picture, int x1, int y1, int x2, int y2, int thickness, int colour,
                      graphics::WriteMode mode, const Window& clip = kCanvasWindow) {
  ForEachLinePixel(x1, y1, x2, y2, thickness, [&](int x, int y) {
    if (!clip.Contains(x, y)) return;
    picture.Set(x, y, mode == graphics::WriteMode::Xor ? picture.Get(x, y) ^ colour : colour);
  });
}

// Pixels well inside the circle follow `inside`, pixels well outside are as
// in `before`; the pixels within 1.5 of the edge, where the outline and the
// rounding of the edge lie, may be either.
template <typename Inside>
Mismatch CompareDisc(std::string_view what, const Picture& actual, const Picture& before, int cx,
                     int cy, int radius, Inside inside) {
  for (int y = 0; y < platform::kScreenHeight; ++y) {
    for (int x = 0; x < platform::kScreenWidth; ++x) {
      const double d = std::hypot(x - cx, y - cy);
      if (d > radius - 1.5 && d < radius + 1.5) continue;
      const int expected = d <= radius - 1.5 ? inside(x, y) : before.Get(x, y);
      if (actual.Get(x, y) != expected) {
        return std::string(what) + ": the pixel at " + At(x, y) + " is " +
               std::to_string(actual.Get(x, y)) + ", expected " + std::to_string(expected);
      }
    }
  }
  return std::nullopt;
}

// Scan-out by its definition: each logical pixel's index through the
// palette register and the DAC, the 6-bit levels widened by repeating their
// top bits, as a scale x scale block of 32-bit pixels.
inline Mismatch CompareScanOut(const platform::Vga& vga, platform::PixelFormatter formatter,
                               int scale, const std::uint8_t* frame, int pitch_bytes) {
  const auto widen = [](std::uint8_t v) { return static_cast<std::uint8_t>((v << 2) | (v >> 4)); };
  const Picture picture = PictureOf(vga);
  for (int y = 0; y < platform::kScreenHeight * scale; ++y) {
    for (int x = 0; x < platform::kScreenWidth * scale; ++x) {
      const platform::DacColour c = vga.ShownColour(picture.Get(x / scale, y / scale));
      const std::uint32_t expected =
          formatter(widen(c.red), widen(c.green), widen(c.blue), nullptr);
      std::uint32_t shown;
      std::memcpy(&shown, frame + static_cast<std::size_t>(y) * pitch_bytes + 4 * x, 4);
      if (shown != expected) {
        return "scan-out at scale " + std::to_string(scale) + ": the window pixel at " + At(x, y) +
               " is " + std::to_string(shown) + ", expected " + std::to_string(expected);
      }
    }
  }
  return std::nullopt;
}

// The first byte that differs, or a difference in length.
inline Mismatch CompareBytes(std::string_view what, std::span<const std::uint8_t> actual,
                             std::span<const std::uint8_t> expected) {
  for (std::size_t i = 0; i < std::min(actual.size(), expected.size()); ++i) {
    if (actual[i] != expected[i]) {
      return std::string(what) + ": byte " + std::to_string(i) + " is " +
             std::to_string(actual[i]) + ", expected " + std::to_string(expected[i]);
    }
  }
  if (actual.size() != expected.size()) {
    return std::string(what) + ": " + std::to_string(actual.size()) + " bytes, expected " +
           std::to_string(expected.size());
  }
  return std::nullopt;
}

inline std::vector<std::uint8_t> FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A 640 x 480 PCX file of four planes read byte by byte: the 128-byte
// header, then for each row planes 0..3, each line run-length encoded (a
// byte C0h..FFh repeats the next byte its low six bits times). Its planes
// must be `expected`, and its 48 palette bytes `palette` when given.
inline Mismatch ComparePcxFile(std::string_view what, std::span<const std::uint8_t> file,
                               const platform::ConstPlanePointers& expected,
                               std::span<const std::uint8_t> palette = {}) {
  const auto word = [&](std::size_t at) { return file[at] | file[at + 1] << 8; };
  if (file.size() < 128) return std::string(what) + ": " + std::to_string(file.size()) + " bytes";
  if (file[0] != 10 || file[2] != 1 || file[3] != 1 || file[65] != 4 || word(8) != 639 ||
      word(10) != 479 || word(66) < platform::kBytesPerRow) {
    return std::string(what) + ": not a 640 x 480 PCX of four planes";
  }
  if (!palette.empty()) {
    if (Mismatch m = CompareBytes(std::string(what) + ", palette", file.subspan(16, 48), palette)) {
      return m;
    }
  }
  const int line_bytes = word(66);
  std::size_t at = 128;
  std::vector<std::uint8_t> line;
  for (int y = 0; y < platform::kScreenHeight; ++y) {
    for (int k = 0; k < platform::kPlaneCount; ++k) {
      line.clear();
      while (static_cast<int>(line.size()) < line_bytes) {
        if (at >= file.size()) return std::string(what) + ": ends in row " + std::to_string(y);
        int count = 1;
        if ((file[at] & 0xC0) == 0xC0) {
          count = file[at++] & 0x3F;
          if (at >= file.size()) return std::string(what) + ": ends in row " + std::to_string(y);
        }
        line.insert(line.end(), static_cast<std::size_t>(count), file[at++]);
      }
      const std::uint8_t* row = expected[k] + static_cast<std::size_t>(y) * platform::kBytesPerRow;
      if (Mismatch m = CompareBytes(
              std::string(what) + ", row " + std::to_string(y) + " plane " + std::to_string(k),
              std::span(line).first(platform::kBytesPerRow),
              std::span(row, platform::kBytesPerRow))) {
        return m;
      }
    }
  }
  return std::nullopt;
}

}  // namespace bench_check
