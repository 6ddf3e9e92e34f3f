#include "platform/printer/page_pdf.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <string>

#include "platform/cp437.h"
#ifdef PINTAVELOZ_HAVE_ZLIB
#include <zlib.h>
#endif

namespace platform {
namespace {

// The image's rows, a bit a pixel from the left, 1 for paper (white in
// DeviceGray) and 0 for ink; each row starts on a byte.
std::vector<std::uint8_t> PackedRows(const PageImage& page) {
  const std::size_t row_bytes = (static_cast<std::size_t>(page.width) + 7) / 8;
  std::vector<std::uint8_t> packed(row_bytes * page.height, 0xFF);
  for (int y = 0; y < page.height; ++y) {
    const std::uint8_t* ink = page.ink.data() + static_cast<std::size_t>(y) * page.width;
    std::uint8_t* row = packed.data() + row_bytes * y;
    for (int x = 0; x < page.width; ++x) {
      if (ink[x] != 0) row[x >> 3] &= static_cast<std::uint8_t>(~(0x80 >> (x & 7)));
    }
  }
  return packed;
}

struct ImageData {
  std::vector<std::uint8_t> bytes;
  const char* filter;  // the stream's /Filter entry, or empty
};

ImageData Compressed(std::vector<std::uint8_t> raw) {
#ifdef PINTAVELOZ_HAVE_ZLIB
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> deflated(size);
  if (compress2(deflated.data(), &size, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_SPEED) ==
      Z_OK) {
    deflated.resize(size);
    return {std::move(deflated), " /Filter /FlateDecode"};
  }
#endif
  return {std::move(raw), ""};
}

// A PDF text string in UTF-16BE, written in hex so that no character needs
// escaping.
std::string TextString(std::string_view utf8) {
  std::string hex = "<FEFF";
  std::size_t at = 0;
  char unit[8];
  while (at < utf8.size()) {
    char32_t c = NextUtf8CodePoint(utf8, at).value_or(U'?');
    if (c >= 0x10000) {
      c -= 0x10000;
      std::snprintf(unit, sizeof unit, "%04X", static_cast<unsigned>(0xD800 + (c >> 10)));
      hex += unit;
      c = 0xDC00 + (c & 0x3FF);
    }
    std::snprintf(unit, sizeof unit, "%04X", static_cast<unsigned>(c));
    hex += unit;
  }
  return hex + ">";
}

// A length in pixels as PDF points (1/72 inch).
std::string Points(int pixels, int pixels_per_inch) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", pixels * 72.0 / pixels_per_inch);
  return text;
}

}  // namespace

std::vector<std::uint8_t> PagePdf(const PageImage& page, std::string_view title_utf8) {
  const ImageData image = Compressed(PackedRows(page));
  // The page in whole points, as print queues give paper sizes (A4 is
  // 595 x 842), so a queue takes it as its own paper and neither scales nor
  // moves it; the image hangs from the top left corner at exactly its
  // resolution, so its pixels fall on the printer's dots. What the rounding
  // cuts off is a fraction of a point of blank paper.
  const long page_width = std::max(1L, std::lround(page.width * 72.0 / page.pixels_per_inch));
  const long page_height = std::max(1L, std::lround(page.height * 72.0 / page.pixels_per_inch));
  const std::string width = Points(page.width, page.pixels_per_inch);
  const std::string height = Points(page.height, page.pixels_per_inch);
  char bottom[32];
  std::snprintf(bottom, sizeof bottom, "%.4f",
                page_height - page.height * 72.0 / page.pixels_per_inch);
  const std::string content = "q " + width + " 0 0 " + height + " 0 " + bottom + " cm /Im0 Do Q\n";

  std::vector<std::uint8_t> pdf;
  std::vector<std::size_t> offsets;
  const auto put = [&pdf](std::string_view text) {
    pdf.insert(pdf.end(), text.begin(), text.end());
  };
  const auto object = [&](std::string_view body) {
    offsets.push_back(pdf.size());
    put(std::to_string(offsets.size()) + " 0 obj\n");
    put(body);
    put("\nendobj\n");
  };
  put("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
  object("<< /Type /Catalog /Pages 2 0 R >>");
  object("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + std::to_string(page_width) + " " +
         std::to_string(page_height) +
         "] /Resources << /XObject << /Im0 5 0 R >> >> /Contents 4 0 R >>");
  object("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "endstream");
  offsets.push_back(pdf.size());
  put("5 0 obj\n<< /Type /XObject /Subtype /Image /Width " + std::to_string(page.width) +
      " /Height " + std::to_string(page.height) + " /ColorSpace /DeviceGray /BitsPerComponent 1" +
      image.filter + " /Length " + std::to_string(image.bytes.size()) + " >>\nstream\n");
  pdf.insert(pdf.end(), image.bytes.begin(), image.bytes.end());
  put("\nendstream\nendobj\n");
  object("<< /Title " + TextString(title_utf8) + " /Producer (PINTAVELOZ) >>");

  const std::size_t xref = pdf.size();
  put("xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n");
  for (const std::size_t offset : offsets) {
    char entry[24];
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
    put(entry);
  }
  put("trailer\n<< /Size " + std::to_string(offsets.size() + 1) +
      " /Root 1 0 R /Info 6 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n");
  return pdf;
}

}  // namespace platform
