// Printing: the byte stream of the whole picture in each layout, read from
// video memory, the page of a print drawn and written as a PNG, and the
// page a print hands a CUPS queue or a PDF file: drawn, put on its sheet
// and written as a PDF.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_check.h"
#include "platform/planar.h"
#include "platform/printer/page_pdf.h"
#include "platform/printer/paper_sheet.h"
#include "platform/vga.h"
#include "print/layouts.h"
#include "print/page_render.h"
#include "print/pixel_dot.h"
#include "print/print_stream.h"
#ifdef PRINT_BENCH_PNG
#include "generators/escp2png/page_png.h"
#endif
#ifdef PRINT_BENCH_ZLIB
#include <zlib.h>
#endif
#ifdef PRINT_BENCH_SDL_IMAGE
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#endif

namespace {

// Every colour in stripes and blocks, so that no needle byte repeats for long.
const platform::Vga& Picture() {
  static const platform::Vga vga = [] {
    platform::Vga v;
    for (int y = 0; y < platform::kScreenHeight; ++y) {
      for (int x = 0; x < platform::kScreenWidth; ++x) {
        platform::SetPlanarPixel(platform::PlanesOf(v), x, y, (x / 7 + y / 5 + x * y / 97) % 16);
      }
    }
    return v;
  }();
  return vga;
}

using bench_check::Mismatch;
using bench_check::Passed;
using Bytes = std::vector<std::uint8_t>;

// Whether the pixel prints a dot, by the pixel rule; none off the screen.
int PlainDot(int x, int y) {
  if (!bench_check::Picture::OnScreen(x, y)) return 0;
  return print::PixelDot(platform::GetPlanarPixel(platform::PlanesOf(Picture()), x, y), x, y, 0);
}

// A layout of the whole screen as a plain loop over the pixels: bands of
// 8 needles (large) or 16 in two interleaved passes (small) across the
// picture, each along its line of 640 pixels (upright) or of the 480 rows
// from the bottom one up (turned); in the large layouts each pixel 3 or 4
// dot columns, 4 where an accumulator gaining 0.4371257 a pixel passes 1.
struct PlainLayout {
  explicit PlainLayout(int scale)
      : large(scale < 2),
        turned(scale % 2 == 1),
        along(turned ? 480 : 640),
        across(turned ? 640 : 480) {
    double a = 0;
    for (int i = 0; i < along; ++i) {
      a += 0.4371257;
      repeat.push_back(!large ? 1 : a > 1 ? 4 : 3);
      if (a > 1) a -= 1;
    }
  }
  // The dot of place i along a line and n across the bands.
  int Dot(int i, int n) const { return turned ? PlainDot(n, 479 - i) : PlainDot(i, n); }
  std::uint8_t Needles(int i, int first, int step) const {
    int byte = 0;
    for (int k = 0; k < 8; ++k) byte = byte << 1 | Dot(i, first + k * step);
    return static_cast<std::uint8_t>(byte);
  }
  Bytes Stream() const {
    constexpr std::uint8_t kEsc = 27, kLf = 10, kCr = 13;
    Bytes out;
    const auto put = [&out](std::initializer_list<int> bytes) {
      for (int b : bytes) out.push_back(static_cast<std::uint8_t>(b));
    };
    int columns = 0;
    for (int r : repeat) columns += r;
    if (large) {
      put({kLf, kCr, kEsc, '3', 24});
      for (int band = 0; band < across / 8; ++band) {
        put({kEsc, 'Z', columns % 256, columns / 256});
        for (int i = 0; i < along; ++i) out.insert(out.end(), repeat[i], Needles(i, 8 * band, 1));
        put({kLf, kCr});
      }
      return out;
    }
    put({kLf, kCr});
    for (int band = 0; band < across / 16; ++band) {
      for (int pass = 0; pass < 2; ++pass) {
        put({kEsc, 'J', pass == 0 ? 23 : 1, kEsc, 'L', columns % 256, columns / 256});
        for (int i = 0; i < along; ++i) out.push_back(Needles(i, 16 * band + pass, 2));
        put({kCr});
      }
    }
    if (turned) {
      put({kCr, kLf});
    } else {
      put({kLf, kCr});
    }
    return out;
  }
  // The dots on the paper: each printing pixel once per dot column.
  std::size_t DotCount() const {
    std::size_t count = 0;
    for (int n = 0; n < across; ++n) {
      for (int i = 0; i < along; ++i) count += static_cast<std::size_t>(Dot(i, n) * repeat[i]);
    }
    return count;
  }
  bool large;
  bool turned;
  int along;
  int across;
  std::vector<int> repeat;
};

// The page read from a stream: every dot the stream holds, each inked on
// the page, nothing passed over.
Mismatch ComparePage(const print::Paper& paper, const platform::PageImage& page, int scale) {
  const std::size_t expected = PlainLayout(scale).DotCount();
  if (paper.dots.size() != expected || paper.missing_columns != 0 || paper.unknown_bytes != 0) {
    return "the paper holds " + std::to_string(paper.dots.size()) + " dots, expected " +
           std::to_string(expected);
  }
  for (const print::Dot& dot : paper.dots) {
    const int x = print::kMarginPixels + dot.x, y = print::kMarginPixels + print::PixelRowOf(dot.y);
    if (x >= page.width || y >= page.height || page.Ink(x, y) != 1)
      return "no ink at the dot " + bench_check::At(dot.x, dot.y);
  }
  if (page.Ink(0, 0) != 0) return "ink in the margin";
  return std::nullopt;
}

std::vector<std::uint8_t> Stream(int scale) {
  const print::ScreenDots dots(Picture(), 0);
  print::PrintStream out;
  print::PrintLayout(scale, dots, print::PrintArea{}, out);
  return out.Bytes();
}

// From the screen to the last byte, as the print action does it.
void BM_WholePictureStream(benchmark::State& state) {
  const int scale = static_cast<int>(state.range(0));
  if (!Passed(state,
              bench_check::CompareBytes("the stream", Stream(scale), PlainLayout(scale).Stream())))
    return;
  std::size_t bytes = 0;
  for (auto _ : state) {
    const print::ScreenDots dots(Picture(), 0);
    print::PrintStream out;
    out.Reserve(140000);
    print::PrintLayout(scale, dots, print::PrintArea{}, out);
    bytes = out.Bytes().size();
    benchmark::DoNotOptimize(out.Bytes().data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WholePictureStream)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_ReadPage(benchmark::State& state) {
  const int scale = static_cast<int>(state.range(0));
  const std::vector<std::uint8_t> stream = Stream(scale);
  {
    const print::Paper paper = print::ReadEscp(stream);
    if (!Passed(state, ComparePage(paper, print::RenderPage(paper), scale))) return;
  }
  for (auto _ : state) {
    const platform::PageImage page = print::RenderPage(print::ReadEscp(stream));
    benchmark::DoNotOptimize(page.ink.data());
  }
}
BENCHMARK(BM_ReadPage)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The PDF's page: its image inflated back (when the PDF is compressed and
// zlib is here), a bit a pixel from the left, 0 for ink, and the sheet as a
// plain loop puts the print on A4 (turned when it is too wide upright).
Mismatch ComparePdf(const Bytes& pdf, const platform::PageImage& print) {
  const bool turned = print.width > 1984;
  const int width = turned ? 2806 : 1984, height = turned ? 1984 : 2806;
  const std::string text(pdf.begin(), pdf.end());
  const std::string size = "/Width " + std::to_string(width) + " /Height " + std::to_string(height);
  if (text.find(size) == std::string::npos) return "the PDF's image is not " + size;
  const auto begin = text.find("stream\n", text.find(size)) + 7;
  const auto end = text.find("\nendstream", begin);
  Bytes packed(text.begin() + static_cast<std::ptrdiff_t>(begin),
               text.begin() + static_cast<std::ptrdiff_t>(end));
  const std::size_t row = (static_cast<std::size_t>(width) + 7) / 8;
#ifdef PRINT_BENCH_ZLIB
  if (text.find("/FlateDecode", text.find(size)) != std::string::npos) {
    Bytes raw(row * height);
    uLongf raw_size = static_cast<uLongf>(raw.size());
    if (uncompress(raw.data(), &raw_size, packed.data(), static_cast<uLong>(packed.size())) != Z_OK)
      return "the PDF's image does not inflate";
    packed = raw;
  }
#endif
  if (packed.size() != row * height) return "the PDF's image has another size";
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const bool ink = x < print.width && y < print.height && print.Ink(x, y) == 1;
      const bool paper = (packed[row * y + x / 8] >> (7 - x % 8) & 1) == 1;
      if (ink == paper) return "the PDF's pixel at " + bench_check::At(x, y) + " is wrong";
    }
  }
  return std::nullopt;
}

// What a print to CUPS or to a PDF file does when the print ends: the page
// drawn from the stream, put on its A4 sheet and written as a PDF.
void BM_PageToPdf(benchmark::State& state) {
  const std::vector<std::uint8_t> stream = Stream(static_cast<int>(state.range(0)));
  {
    const platform::PageImage print = print::RenderPage(print::ReadEscp(stream));
    const Bytes pdf = platform::PagePdf(platform::OnSheet(print, platform::kPaperA4), "BENCH");
    if (!Passed(state, ComparePdf(pdf, print))) return;
  }
  std::size_t bytes = 0;
  for (auto _ : state) {
    const platform::PageImage print = print::RenderPage(print::ReadEscp(stream));
    const Bytes pdf = platform::PagePdf(platform::OnSheet(print, platform::kPaperA4), "BENCH");
    bytes = pdf.size();
    benchmark::DoNotOptimize(pdf.data());
  }
  state.counters["pdf_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PageToPdf)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

#ifdef PRINT_BENCH_PNG
// The PNG read back: its size, and with SDL2_image every pixel, white paper
// or the ink colour.
Mismatch ComparePng(const std::string& path, const platform::PageImage& page) {
  const Bytes png = bench_check::FileBytes(path);
  const auto word = [&png](std::size_t at) {
    return png[at] << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3];
  };
  const Bytes signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (png.size() < 24 || !std::equal(signature.begin(), signature.end(), png.begin()))
    return "the page is not a PNG";
  if (word(16) != page.width || word(20) != page.height) return "the PNG has another size";
#ifdef PRINT_BENCH_SDL_IMAGE
  SDL_Surface* loaded = IMG_Load(path.c_str());
  SDL_Surface* rgb = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0) : nullptr;
  Mismatch m;
  if (!rgb) m = std::string("IMG_Load: ") + IMG_GetError();
  for (int y = 0; rgb && !m && y < page.height; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(rgb->pixels) + y * rgb->pitch;
    for (int x = 0; x < page.width; ++x) {
      const bool ink = page.Ink(x, y) == 1;
      if (row[3 * x] != (ink ? 24 : 255) || row[3 * x + 2] != (ink ? 32 : 255)) {
        m = "the PNG pixel at " + bench_check::At(x, y) + " is not " + (ink ? "ink" : "paper");
        break;
      }
    }
  }
  SDL_FreeSurface(rgb);
  SDL_FreeSurface(loaded);
  return m;
#else
  return std::nullopt;
#endif
}

// The whole of escp2png's work on a captured print: read, draw, write.
void BM_PageToPng(benchmark::State& state) {
  const std::vector<std::uint8_t> stream = Stream(static_cast<int>(state.range(0)));
  const std::string path =
      (std::filesystem::temp_directory_path() / "print_bench_page.png").string();
  {
    const platform::PageImage page = print::RenderPage(print::ReadEscp(stream));
    const Mismatch m = escp::WritePagePng(path, page) ? ComparePng(path, page)
                                                      : Mismatch("the PNG was not written");
    if (!Passed(state, m)) return;
  }
  for (auto _ : state) {
    const platform::PageImage page = print::RenderPage(print::ReadEscp(stream));
    if (!escp::WritePagePng(path, page)) bench_check::Fail(state, "the PNG was not written");
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_PageToPng)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

BENCHMARK_MAIN();
