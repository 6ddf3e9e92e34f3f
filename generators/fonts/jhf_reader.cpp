/*
 * Reads the text in one pass. A line cursor hands out lines, the first non-empty one opens a
 * glyph, and further lines are joined on until its count is met; the pairs then become cell edges
 * and strokes. The first bad glyph ends the reading, but the glyphs before it stay in the result
 * beside the error.
 */
#include "generators/fonts/jhf_reader.h"

#include <charconv>

namespace graphics::fonts {
namespace {

constexpr int kNumberColumns = 5;
constexpr int kCountColumns = 3;
constexpr int kHeaderColumns = kNumberColumns + kCountColumns;

double Coordinate(char c) {
  // 'R' is 82, so 'M' (77) gives -5 and '[' (91) gives 9.
  return static_cast<double>(c - 'R');
}

std::optional<int> PairCount(std::string_view header) {
  std::string_view count = header.substr(kNumberColumns, kCountColumns);
  while (!count.empty() && count.front() == ' ') count.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), value);
  // The digits must fill the rest of the field, and at least one pair is needed because the cell's
  // edges are read without a further check.
  if (error != std::errc() || end != count.data() + count.size() || value < 1) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

JhfResult ReadJhf(std::string_view text) {
  JhfResult result;
  std::size_t at = 0;
  int line_number = 0;
  auto next_line = [&]() -> std::optional<std::string_view> {
    if (at >= text.size()) return std::nullopt;
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    ++line_number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
  };

  while (auto line = next_line()) {
    if (line->empty()) continue;
    // Kept because joining continuation lines moves line_number on; errors name the line where the
    // glyph starts.
    const int glyph_line = line_number;
    auto fail = [&](const char* why) {
      result.error = "line " + std::to_string(glyph_line) + ": " + why;
      return result;
    };
    if (line->size() < kHeaderColumns) return fail("short glyph header");
    const auto pairs = PairCount(*line);
    if (!pairs) return fail("bad coordinate count");
    std::string data(line->substr(kHeaderColumns));
    const std::size_t wanted = static_cast<std::size_t>(*pairs) * 2;
    while (data.size() < wanted) {
      const auto more = next_line();
      if (!more) return fail("glyph cut short by the end of the file");
      data += *more;
    }
    if (data.size() != wanted) return fail("glyph longer than its count");

    HersheyGlyph glyph;
    glyph.left = Coordinate(data[0]);
    glyph.right = Coordinate(data[1]);
    std::vector<HersheyPoint> stroke;
    for (std::size_t i = 2; i < wanted; i += 2) {
      // Tested before decoding, since " R" would otherwise become the point (-50, 0).
      if (data[i] == ' ' && data[i + 1] == 'R') {
        if (!stroke.empty()) glyph.strokes.push_back(std::move(stroke));
        stroke.clear();
        continue;
      }
      if (data[i] < ' ' || data[i + 1] < ' ') return fail("control character in coordinates");
      stroke.push_back({Coordinate(data[i]), Coordinate(data[i + 1])});
    }
    if (!stroke.empty()) glyph.strokes.push_back(std::move(stroke));
    result.glyphs.push_back(std::move(glyph));
  }
  return result;
}

}  // namespace graphics::fonts
