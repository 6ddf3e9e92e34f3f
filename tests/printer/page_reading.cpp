/*
 * Turns printed files back into page images so that tests can compare them with the page that went
 * in. A PDF goes through the pdftoppm program into a temporary bitmap, which is parsed and sampled
 * down to one value a pixel; a PNG is decoded by libpng when the build has it. Both ways end in a
 * PageImage with ink as 1, which Difference then checks against the expected page. Failures come
 * back as empty optionals.
 */
#include "tests/printer/page_reading.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#ifdef PAGE_READING_LIBPNG
#include <png.h>
#endif

namespace page_reading {
namespace {

// Rasterised pixels along each side of one page pixel. The resolution, the crop, the size check
// and the sampling all scale with it.
constexpr int kOversampling = 4;

// A binary PBM (P4): its size and rows, a bit a pixel, 1 black.
struct Pbm {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> bits;
  bool Black(int x, int y) const {
    const std::size_t row = (static_cast<std::size_t>(width) + 7) / 8;
    // Rows are padded to whole bytes and the leftmost pixel is the highest bit: x = 10 is in byte
    // 1 of its row, shifted down by 5. The caller keeps x and y in range.
    return (bits[row * y + x / 8] >> (7 - x % 8) & 1) != 0;
  }
};

std::optional<Pbm> ReadPbm(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::string magic;
  Pbm pbm;
  if (!(file >> magic >> pbm.width >> pbm.height) || magic != "P4") return std::nullopt;
  // Exactly one whitespace byte separates the height from the pixels. Skipping more could swallow
  // pixel bytes that happen to look like whitespace.
  file.get();
  pbm.bits.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  // A truncated file is refused here, so Black cannot read past the end for a pixel inside the
  // stated size.
  if (pbm.bits.size() < (static_cast<std::size_t>(pbm.width) + 7) / 8 * pbm.height) {
    return std::nullopt;
  }
  return pbm;
}

}  // namespace

bool CanRasterisePdf() {
  return std::system("pdftoppm -v >/dev/null 2>&1") == 0;
}

std::optional<platform::PageImage> RasterisedPdf(const std::string& path, int width, int height,
                                                 int pixels_per_inch) {
  char root[] = "/tmp/page_reading_XXXXXX";
  // Creates an empty file to reserve a unique name. pdftoppm adds .pbm to that name for its
  // output, so there are two files to remove.
  const int fd = mkstemp(root);
  if (fd < 0) return std::nullopt;
  close(fd);
  // For a 37 x 29 page at 240 per inch this asks for 960 per inch and a crop of 148 x 116.
  const std::string command = "pdftoppm -mono -singlefile -r " +
                              std::to_string(pixels_per_inch * kOversampling) + " -x 0 -y 0 -W " +
                              std::to_string(width * kOversampling) + " -H " +
                              std::to_string(height * kOversampling) + " '" + path + "' " + root;
  const bool ran = std::system(command.c_str()) == 0;
  const std::string output = std::string(root) + ".pbm";
  const std::optional<Pbm> pbm = ran ? ReadPbm(output) : std::nullopt;
  // Both files go before the result is judged, so the early return below leaves nothing behind.
  std::remove(root);
  std::remove(output.c_str());
  // A page rounded to whole points may end a fraction of a pixel short.
  if (!pbm || pbm->width <= kOversampling * (width - 1) + 1 ||
      pbm->height <= kOversampling * (height - 1) + 1) {
    // The last sample must exist: for width 37 it is column 145, so a raster 146 wide is enough
    // although 148 was asked for, and 145 is refused.
    return std::nullopt;
  }
  platform::PageImage page;
  page.width = width;
  page.height = height;
  page.pixels_per_inch = pixels_per_inch;
  page.ink.resize(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Samples inside the cell and off its top and left edges: pixel 2 covers columns 8 to 11 and
      // is read at column 9.
      page.ink[static_cast<std::size_t>(y) * width + x] =
          pbm->Black(kOversampling * x + 1, kOversampling * y + 1) ? 1 : 0;
    }
  }
  return page;
}

std::optional<platform::PageImage> ReadPng(const std::string& path) {
#ifdef PAGE_READING_LIBPNG
  png_image image{};
  // libpng wants the structure zeroed and its version set before the first call.
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
  // One byte a pixel, so the buffer has as many entries as the page has pixels and can be turned
  // into ink one for one.
  image.format = PNG_FORMAT_GRAY;
  std::vector<unsigned char> grey(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, grey.data(), 0, nullptr)) return std::nullopt;
  platform::PageImage page;
  page.width = static_cast<int>(image.width);
  page.height = static_cast<int>(image.height);
  page.ink.resize(grey.size());
  for (std::size_t i = 0; i < grey.size(); ++i) page.ink[i] = grey[i] < 128 ? 1 : 0;
  // The resolution, from the pHYs chunk read with libpng's full interface.
  page.pixels_per_inch = 0;
  if (FILE* file = std::fopen(path.c_str(), "rb")) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back here. The resolution then stays 0, the pixels already
    // read are still returned, and the clean-up below runs either way.
    if (setjmp(png_jmpbuf(png)) == 0) {
      png_init_io(png, file);
      png_read_info(png, info);
      png_uint_32 x = 0, y = 0;
      int unit = 0;
      if (png_get_pHYs(png, info, &x, &y, &unit) != 0 && unit == PNG_RESOLUTION_METER && x == y) {
        // The file states whole pixels per metre: 9449 gives 240.0046, and adding a half before
        // the cut rounds it to 240.
        page.pixels_per_inch = static_cast<int>(x * 254 / 10000.0 + 0.5);
      }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
  }
  return page;
#else
  static_cast<void>(path);
  return std::nullopt;
#endif
}

std::optional<std::string> Difference(const platform::PageImage& got,
                                      const platform::PageImage& expected) {
  // Sizes come first, so the loop below reads both pages within their bounds. The resolution is
  // not compared.
  if (got.width != expected.width || got.height != expected.height) {
    return "size " + std::to_string(got.width) + " x " + std::to_string(got.height) +
           ", expected " + std::to_string(expected.width) + " x " + std::to_string(expected.height);
  }
  for (int y = 0; y < got.height; ++y) {
    for (int x = 0; x < got.width; ++x) {
      if (got.Ink(x, y) != expected.Ink(x, y)) {
        return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
               (got.Ink(x, y) ? "ink" : "paper");
      }
    }
  }
  return std::nullopt;
}

}  // namespace page_reading
