/*
 * Picks the hand-drawn pictogram that suits an icon size and turns its text into palette indexes.
 * DrawingFor goes by the file names alone; ReadDrawing then checks the rows while their line
 * numbers are at hand, and converts the characters once the drawing is known to be square.
 */
#include "generators/launcher_icon/pictogram.h"

#include <charconv>
#include <fstream>
#include <system_error>
#include <utility>

namespace launcher {
namespace {

// Unknown characters give -2, below kTransparent (-1), so a single comparison in ReadDrawing finds
// them. Small letters are unknown too. 'C' gives 67 - 65 + 10 = 12.
int PixelValue(char c) {
  if (c == '.') return Drawing::kTransparent;
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -2;
}

assets::Result<Drawing> Failure(const std::filesystem::path& path, int line,
                                const std::string& what) {
  return assets::Result<Drawing>::Fail(path.string() + ":" + std::to_string(line) + ": " + what);
}

}  // namespace

assets::Result<Drawing> ReadDrawing(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) return Failure(path, 0, "cannot be read");
  Drawing drawing;
  std::vector<std::string> rows;
  std::string text;
  int line = 0;
  while (std::getline(in, text)) {
    ++line;
    if (text.empty() || text.rfind("//", 0) == 0) continue;
    if (text.size() < 3 || text.front() != '"' || text.substr(text.size() - 2) != "\",") {
      return Failure(path, line, "a row is written \"PIXELS\",");
    }
    // Drops the opening quote and the closing quote with its comma: "0F.", has six characters, of
    // which the three from position 1 are kept.
    const std::string row = text.substr(1, text.size() - 3);
    if (!rows.empty() && row.size() != rows.front().size()) {
      return Failure(path, line,
                     "the row is " + std::to_string(row.size()) + " pixels wide, not " +
                         std::to_string(rows.front().size()));
    }
    for (const char c : row) {
      if (PixelValue(c) < Drawing::kTransparent) {
        return Failure(path, line, std::string("unknown pixel '") + c + "'");
      }
    }
    rows.push_back(row);
  }
  // The test for no rows must come first, as front() needs one.
  if (rows.empty() || rows.size() != rows.front().size()) {
    return Failure(
        path, line,
        "the drawing has " + std::to_string(rows.size()) + " rows, not as many as its width");
  }
  drawing.size = static_cast<int>(rows.size());
  for (const std::string& row : rows) {
    for (const char c : row) drawing.pixels.push_back(PixelValue(c));
  }
  return assets::Result<Drawing>::Ok(std::move(drawing));
}

std::filesystem::path DrawingFor(const std::filesystem::path& folder, int size) {
  int best = 0;
  std::error_code error;
  // With the error code given, a folder that cannot be opened yields no entries instead of
  // throwing, so best stays 0.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    const std::string prefix = "pictogram_";
    const std::string suffix = ".txt";
    if (name.size() <= prefix.size() + suffix.size() || name.rfind(prefix, 0) != 0 ||
        name.substr(name.size() - suffix.size()) != suffix) {
      continue;
    }
    int drawn = 0;
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size() - suffix.size();
    const auto [end, failed] = std::from_chars(first, last, drawn);
    // The whole middle of the name must be a number above 0, which also keeps the modulo below
    // from dividing by zero.
    if (failed != std::errc{} || end != last || drawn <= 0) continue;
    // With drawings of 16, 24 and 32, size 48 takes 24: 32 does not divide it, and 16 is smaller.
    if (size % drawn == 0 && drawn > best) best = drawn;
  }
  if (best == 0) return {};
  return folder / ("pictogram_" + std::to_string(best) + ".txt");
}

}  // namespace launcher
