/*
 * Turns the text of one pixel-art file into a list of icons with palette-index pictures.
 * ParseIconSource walks the lines with a single index: directives set the section and the
 * background, and each "icon" line then consumes the fixed number of rows that its section
 * demands. The section and background must be known before the first icon, because they give the
 * size and the fill of its picture. The first mistake ends the reading with a message that begins
 * with the path.
 */
#include "generators/icons/icon_source.h"

#include <charconv>
#include <cstddef>

namespace assets {

namespace {

// Splits text into lines without their line ends; a final line without a
// newline counts too.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    // Steps over the newline. After a last line without one, start becomes size + 1, which ends
    // the loop as well; text that ends in a newline yields no extra empty line.
    start = end + 1;
  }
  return lines;
}

std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

std::string_view TrimLeft(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  return s;
}

// The first word of a line and the rest after it.
std::pair<std::string_view, std::string_view> SplitWord(std::string_view s) {
  s = TrimLeft(s);
  std::size_t end = s.find_first_of(" \t");
  if (end == std::string_view::npos) return {s, {}};
  return {s.substr(0, end), TrimLeft(s.substr(end))};
}

bool ParseInt(std::string_view s, int& out) {
  if (s.empty()) return false;
  // from_chars stops at the first character that is no digit, so the end pointer is compared too:
  // "12x" fails, as does a number too large for int. A minus sign is accepted, which leaves the
  // range to the caller.
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && ptr == s.data() + s.size();
}

std::string Where(std::string_view path, std::size_t line_index) {
  return std::string(path) + ":" + std::to_string(line_index + 1) + ": ";
}

}  // namespace

// Only capital hex digits count. '.' returns the background as given, so a caller that passes -1
// rules '.' out along with the other non-colours.
int PixelColour(char c, int background) {
  if (c == '.') return background;
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

Result<IconSource> ParseIconSource(std::string_view path, std::string_view text) {
  IconSource source;
  source.path = std::string(path);
  const SectionSpec* spec = nullptr;
  // -1 means that no background line has been read yet.
  int background = -1;

  std::vector<std::string_view> lines = SplitLines(text);
  std::size_t i = 0;
  while (i < lines.size()) {
    std::string_view line = TrimRight(lines[i]);
    auto [word, rest] = SplitWord(line);
    // Blank lines and comments are skipped only between icons; among the pixel rows they are taken
    // as rows and fail the width check.
    if (word.empty() || word.front() == '#') {
      ++i;
      continue;
    }
    if (word == "sheet") {
      // One file draws one section, since source.section applies to all of its icons.
      if (spec != nullptr) return Result<IconSource>::Fail(Where(path, i) + "second 'sheet' line");
      for (const SectionSpec& candidate : kSections) {
        if (rest == candidate.keyword) spec = &candidate;
      }
      if (spec == nullptr) {
        return Result<IconSource>::Fail(Where(path, i) + "unknown sheet '" + std::string(rest) +
                                        "' (tools, options or arrows)");
      }
      source.section = spec->section;
      ++i;
      continue;
    }
    if (word == "background") {
      // A later background line replaces the colour for the icons after it; pictures already read
      // keep theirs. With -1 passed in, '.' cannot name itself as the background.
      background = rest.size() == 1 ? PixelColour(rest[0], -1) : -1;
      if (background < 0) {
        return Result<IconSource>::Fail(Where(path, i) +
                                        "background must be one hex digit 0-F, not '" +
                                        std::string(rest) + "'");
      }
      ++i;
      continue;
    }
    if (word != "icon") {
      return Result<IconSource>::Fail(Where(path, i) + "unknown line '" + std::string(line) +
                                      "' (expected sheet, background or icon)");
    }
    if (spec == nullptr || background < 0) {
      return Result<IconSource>::Fail(Where(path, i) +
                                      "'sheet' and 'background' must come before the first icon");
    }

    Icon icon;
    // Kept so that AssembleIconSheet can name both places when a number is drawn twice.
    icon.line = static_cast<int>(i + 1);
    auto [number, title] = SplitWord(rest);
    if (!ParseInt(number, icon.number) || icon.number < 1 || icon.number > spec->count) {
      return Result<IconSource>::Fail(Where(path, i) + "icon number must be 1.." +
                                      std::to_string(spec->count) + " for " + spec->label +
                                      ", not '" + std::string(number) + "'");
    }
    icon.title = std::string(title);
    icon.picture = Picture(spec->width, spec->height, static_cast<std::uint8_t>(background));
    ++i;
    // i and y advance together, so after a full icon i stands on the line below its last row.
    for (int y = 0; y < spec->height; ++y, ++i) {
      if (i >= lines.size()) {
        return Result<IconSource>::Fail(Where(path, i) + "icon " + std::to_string(icon.number) +
                                        " ends after " + std::to_string(y) + " rows, needs " +
                                        std::to_string(spec->height));
      }
      std::string_view row = TrimRight(lines[i]);
      if (static_cast<int>(row.size()) != spec->width) {
        return Result<IconSource>::Fail(Where(path, i) + "icon " + std::to_string(icon.number) +
                                        " row " + std::to_string(y + 1) + " is " +
                                        std::to_string(row.size()) + " pixels wide, needs " +
                                        std::to_string(spec->width));
      }
      for (int x = 0; x < spec->width; ++x) {
        int colour = PixelColour(row[x], background);
        if (colour < 0) {
          return Result<IconSource>::Fail(Where(path, i) + "icon " + std::to_string(icon.number) +
                                          " has '" + std::string(1, row[x]) + "' at column " +
                                          std::to_string(x + 1) +
                                          "; pixels are hex digits 0-F or '.'");
        }
        icon.picture.Set(x, y, static_cast<std::uint8_t>(colour));
      }
    }
    // A row too many would otherwise be read as an unknown directive, far
    // from the real mistake.
    if (i < lines.size()) {
      std::string_view next = TrimRight(lines[i]);
      // Background 0 makes '.' count as a pixel here. The directives start with small letters and
      // comments with '#', so the first character is enough to tell a row; if small hex digits
      // were pixels, "background" would look like one.
      if (!next.empty() && PixelColour(next.front(), 0) >= 0) {
        return Result<IconSource>::Fail(Where(path, i) + "icon " + std::to_string(icon.number) +
                                        " has more than " + std::to_string(spec->height) + " rows");
      }
    }
    source.icons.push_back(std::move(icon));
  }
  // A file with a sheet line but no icons passes; AssembleIconSheet reports numbers that no source
  // draws.
  if (spec == nullptr) return Result<IconSource>::Fail(std::string(path) + ": no 'sheet' line");
  return Result<IconSource>::Ok(std::move(source));
}

}  // namespace assets
