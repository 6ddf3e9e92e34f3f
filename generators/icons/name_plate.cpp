/*
 * Reads the letter masks of the name plate and paints the plate from them. ParseNamePlateSource
 * collects the word, its colours and the glyphs, and at the end checks that they fit together;
 * DrawNamePlate depends on those checks, looking glyphs up and indexing colours without testing
 * again. The drawing goes from back to front, later pixels covering earlier ones: ground and
 * frame, the letters in three passes, then the colour strip.
 */
#include "generators/icons/name_plate.h"

#include "generators/icons/icon_source.h"

namespace assets {

namespace {

constexpr std::uint8_t kGround = 1;       // blue
constexpr std::uint8_t kFrameOuter = 0;   // black
constexpr std::uint8_t kFrameInner = 15;  // white
constexpr std::uint8_t kRim = 0;          // black, around every letter
constexpr std::uint8_t kShadow = 8;       // dark grey, below right
constexpr std::uint8_t kHighlight = 15;   // white, the letters' top edges
constexpr std::uint8_t kStripFrame = 8;   // dark grey, between the swatches
// Just wide enough for the rims of two neighbouring letters, one pixel each.
constexpr int kLetterGap = 2;
constexpr int kLetterTop = 6;
constexpr int kShadowOffset = 2;
constexpr int kStripTop = 45;
constexpr int kStripHeight = 8;
constexpr int kSwatchWidth = 11;

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) {
      line.remove_suffix(1);
    }
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

std::string Where(std::string_view path, std::size_t line_index) {
  return std::string(path) + ":" + std::to_string(line_index + 1) + ": ";
}

// The pointer leads into source.glyphs and holds only while that vector is unchanged.
const Glyph* FindGlyph(const NamePlateSource& source, char letter) {
  for (const Glyph& glyph : source.glyphs) {
    if (glyph.letter == letter) return &glyph;
  }
  return nullptr;
}

}  // namespace

Result<NamePlateSource> ParseNamePlateSource(std::string_view path, std::string_view text) {
  using R = Result<NamePlateSource>;
  NamePlateSource source;
  std::vector<std::string_view> lines = Lines(text);
  // Points into source.glyphs, which may move its elements when it grows, so it is set anew after
  // each push_back.
  Glyph* open = nullptr;  // the glyph whose rows are being read

  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string_view line = lines[i];
    if (open != nullptr && !line.empty() && (line.front() == '#' || line.front() == '.')) {
      // '#' starts both a comment and an inked row; inside a glyph a row
      // wins, so glyph rows may begin with ink.
      const bool is_row = line.find_first_not_of("#.") == std::string_view::npos;
      // Inside a glyph, a comment with other characters in it, such as "# next", is no row and
      // falls through to close the glyph, while a line of nothing but '#' is read as ink.
      if (is_row) {
        if (open->width == 0) open->width = static_cast<int>(line.size());
        if (static_cast<int>(line.size()) != open->width) {
          return R::Fail(Where(path, i) + "glyph " + std::string(1, open->letter) + " row is " +
                         std::to_string(line.size()) + " wide, its first row " +
                         std::to_string(open->width));
        }
        // Appending row by row gives the y * width + x order that Glyph::Inked reads.
        for (char c : line) open->ink.push_back(c == '#');
        ++open->height;
        continue;
      }
    }
    if (line.empty() || line.front() == '#') {
      // A blank line or a comment ends the glyph, so its rows must follow each other without a
      // break.
      open = nullptr;
      continue;
    }
    open = nullptr;
    if (line.starts_with("word ")) {
      source.word = std::string(line.substr(5));
    } else if (line.starts_with("colours ")) {
      for (char c : line.substr(8)) {
        if (c == ' ') continue;
        const int colour = PixelColour(c, -1);
        if (colour < 0) {
          return R::Fail(Where(path, i) + "'" + std::string(1, c) + "' is no colour; use 0-F");
        }
        source.letter_colours.push_back(colour);
      }
    } else if (line.starts_with("glyph ") && line.size() == 7) {
      source.glyphs.push_back(Glyph{line[6], 0, 0, {}});
      open = &source.glyphs.back();
    } else {
      return R::Fail(Where(path, i) + "unknown line '" + std::string(line) +
                     "' (expected word, colours or glyph X)");
    }
  }

  if (source.word.empty()) return R::Fail(std::string(path) + ": no 'word' line");
  // DrawNamePlate takes the colour of letter k from position k, so the two lengths must agree.
  if (source.letter_colours.size() != source.word.size()) {
    return R::Fail(std::string(path) + ": " + std::to_string(source.letter_colours.size()) +
                   " colours for the " + std::to_string(source.word.size()) + " letters of " +
                   source.word);
  }
  // Ensures that FindGlyph finds each letter when DrawNamePlate follows its pointer unchecked.
  for (char letter : source.word) {
    if (FindGlyph(source, letter) == nullptr) {
      return R::Fail(std::string(path) + ": no glyph for '" + std::string(1, letter) + "'");
    }
  }
  for (const Glyph& glyph : source.glyphs) {
    // The layout measures only the first glyph's height. The zero test catches a glyph line with
    // no rows below it.
    if (glyph.height == 0 || glyph.height != source.glyphs.front().height) {
      return R::Fail(std::string(path) + ": glyph " + std::string(1, glyph.letter) + " is " +
                     std::to_string(glyph.height) + " rows high, glyph " +
                     std::string(1, source.glyphs.front().letter) + " " +
                     std::to_string(source.glyphs.front().height));
    }
  }
  return R::Ok(std::move(source));
}

Result<Picture> DrawNamePlate(const NamePlateSource& source) {
  Picture plate(kNamePlateWidth, kNamePlateHeight, kGround);
  for (int x = 0; x < plate.width; ++x) {
    plate.Set(x, 0, kFrameOuter);
    plate.Set(x, plate.height - 1, kFrameOuter);
    plate.Set(x, 1, kFrameInner);
    plate.Set(x, plate.height - 2, kFrameInner);
  }
  // The sides come after the top and bottom lines because the white lines ran the full width: this
  // turns (0, 1) black again. The y test keeps white out of the outermost rows.
  for (int y = 0; y < plate.height; ++y) {
    plate.Set(0, y, kFrameOuter);
    plate.Set(plate.width - 1, y, kFrameOuter);
    if (y > 0 && y < plate.height - 1) {
      plate.Set(1, y, kFrameInner);
      plate.Set(plate.width - 2, y, kFrameInner);
    }
  }

  int total = 0;
  for (char letter : source.word) total += FindGlyph(source, letter)->width;
  // Gaps lie only between letters: ten letters have nine gaps, 18 pixels.
  total += kLetterGap * (static_cast<int>(source.word.size()) - 1);
  // The rim and the shadow reach three pixels beyond the letters.
  const int left = (plate.width - total - kShadowOffset) / 2;
  const int height = source.glyphs.front().height;
  // The largest word that fits is 188 x 34. At that width left is 3, the rim starts at column 2
  // beside the frame, and the shadow ends at column 193, just before the frame on the right. At
  // that height the shadow ends at row 42, above the strip's frame at row 44.
  if (left < 3 || kLetterTop + height + kShadowOffset + 1 >= kStripTop - 1) {
    return Result<Picture>::Fail("name plate: the word " + source.word + " is " +
                                 std::to_string(total) + " x " + std::to_string(height) +
                                 " pixels, more than the plate holds");
  }

  // Three passes over the letters, so that no letter's shadow or rim covers
  // its neighbour's face.
  for (int pass = 0; pass < 3; ++pass) {
    int x0 = left;
    for (std::size_t k = 0; k < source.word.size(); ++k) {
      const Glyph& glyph = *FindGlyph(source, source.word[k]);
      const auto colour = static_cast<std::uint8_t>(source.letter_colours[k]);
      for (int y = 0; y < glyph.height; ++y) {
        for (int x = 0; x < glyph.width; ++x) {
          if (!glyph.Inked(x, y)) continue;
          const int px = x0 + x;
          const int py = kLetterTop + y;
          if (pass == 0) {
            // The rim pass later covers the first diagonal step, so one step more than
            // kShadowOffset is drawn to leave that many in view.
            for (int d = 1; d <= kShadowOffset + 1; ++d) plate.Set(px + d, py + d, kShadow);
          } else if (pass == 1) {
            for (int dy = -1; dy <= 1; ++dy) {
              // Paints the letter's own pixels too; the last pass covers them again.
              for (int dx = -1; dx <= 1; ++dx) plate.Set(px + dx, py + dy, kRim);
            }
          } else {
            // Inked is false outside the mask, so ink in row 0 counts as a top edge without a
            // special case.
            const bool top_edge = !glyph.Inked(x, y - 1);
            plate.Set(px, py, top_edge ? kHighlight : colour);
          }
        }
      }
      x0 += glyph.width + kLetterGap;
    }
  }

  // The sixteen colours, as on the panel's palette, set in dark grey so that
  // both the black and the white swatch stand out.
  const int strip_width = 16 * kSwatchWidth;
  // 16 * 11 = 176 pixels, which leaves 10 on either side.
  const int strip_left = (plate.width - strip_width) / 2;
  for (int y = kStripTop - 1; y <= kStripTop + kStripHeight; ++y) {
    for (int x = strip_left - 1; x <= strip_left + strip_width - 1; ++x) {
      plate.Set(x, y, kStripFrame);
    }
  }
  for (int c = 0; c < 16; ++c) {
    for (int y = kStripTop; y < kStripTop + kStripHeight; ++y) {
      // Stops one column short of the swatch width, so that the grey beneath shows as a divider.
      // Swatch 1 fills columns 21 to 30 and leaves column 31 grey.
      for (int x = 0; x < kSwatchWidth - 1; ++x) {
        plate.Set(strip_left + c * kSwatchWidth + x, y, static_cast<std::uint8_t>(c));
      }
    }
  }
  return Result<Picture>::Ok(std::move(plate));
}

}  // namespace assets
