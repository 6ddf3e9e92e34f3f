#include "generators/fonts/box_glyphs.h"

#include <cstdint>
#include <iterator>

namespace graphics::fonts {
namespace {

using enum BoxLine;

struct Span {
  int first;
  int last;
};

// Where the lines of one direction lie across the cell: the columns of the
// vertical lines or the rows of the horizontal ones.
struct Track {
  Span single;
  Span low_stroke;   // a double line's stroke nearer to column or row 0
  Span high_stroke;  // and its stroke nearer to 7
  Span interior;     // the gap between the two strokes
};

constexpr Track kColumns{{3, 4}, {1, 2}, {5, 6}, {3, 4}};
constexpr Track kRows{{4, 4}, {3, 3}, {5, 5}, {4, 4}};
constexpr int kLast = kBitmapGlyphSize - 1;

class Cell {
 public:
  void Set(Span columns, Span rows, bool on) {
    for (int row = rows.first; row <= rows.last; ++row) {
      for (int column = columns.first; column <= columns.last; ++column) {
        if (on) {
          glyph_[row] |= static_cast<std::uint8_t>(0x80 >> column);
        } else {
          glyph_[row] &= static_cast<std::uint8_t>(~(0x80 >> column));
        }
      }
    }
  }
  const BitmapGlyph& glyph() const { return glyph_; }

 private:
  BitmapGlyph glyph_{};
};

// One arm seen along its own direction: which end of the cell it starts
// from, its weight, the arm opposite it and the two arms across it, with
// the track of those across.
struct Arm {
  bool from_low_edge;
  BoxLine line;
  BoxLine opposite;
  BoxLine across_low;
  BoxLine across_high;
  const Track& across;
};

// The span along the arm from its edge to where it stops.
Span FromEdge(const Arm& arm, int stop_low, int stop_high) {
  return arm.from_low_edge ? Span{0, stop_low} : Span{stop_high, kLast};
}

// A double line's strokes run through the junction to the far side of the
// lines across them, so that corners close and lines across join.
Span DoubleRoad(const Arm& arm) {
  const bool double_across = arm.across_low == Double || arm.across_high == Double;
  const bool single_across = arm.across_low == Single || arm.across_high == Single;
  if (double_across) return FromEdge(arm, arm.across.high_stroke.last, arm.across.low_stroke.first);
  if (single_across) return FromEdge(arm, arm.across.single.last, arm.across.single.first);
  return FromEdge(arm, kLast, 0);
}

// The gap of a double line reaches the centre, where it opens into the gaps
// of the other double arms.
Span DoubleGap(const Arm& arm) {
  return FromEdge(arm, arm.across.interior.last, arm.across.interior.first);
}

// A single line that goes on through the cell crosses everything; one that
// meets a double line going on stops at its near stroke; one that meets the
// end of a double line closes it at the far stroke.
Span SingleRoad(const Arm& arm) {
  const bool double_low = arm.across_low == Double;
  const bool double_high = arm.across_high == Double;
  if (arm.opposite == Single) return FromEdge(arm, kLast, 0);
  if (double_low && double_high) {
    return FromEdge(arm, arm.across.low_stroke.last, arm.across.high_stroke.first);
  }
  if (double_low || double_high) {
    return FromEdge(arm, arm.across.high_stroke.last, arm.across.low_stroke.first);
  }
  if (arm.across_low == Single || arm.across_high == Single) {
    return FromEdge(arm, arm.across.single.last, arm.across.single.first);
  }
  return FromEdge(arm, kLast, 0);
}

}  // namespace

std::optional<BoxArms> BoxArmsOf(unsigned char byte) {
  // Up, down, left, right for bytes 179..218.
  static constexpr BoxArms kArms[] = {
      {Single, Single, None, None},      // 179
      {Single, Single, Single, None},    // 180
      {Single, Single, Double, None},    // 181
      {Double, Double, Single, None},    // 182
      {None, Double, Single, None},      // 183
      {None, Single, Double, None},      // 184
      {Double, Double, Double, None},    // 185
      {Double, Double, None, None},      // 186
      {None, Double, Double, None},      // 187
      {Double, None, Double, None},      // 188
      {Double, None, Single, None},      // 189
      {Single, None, Double, None},      // 190
      {None, Single, Single, None},      // 191
      {Single, None, None, Single},      // 192
      {Single, None, Single, Single},    // 193
      {None, Single, Single, Single},    // 194
      {Single, Single, None, Single},    // 195
      {None, None, Single, Single},      // 196
      {Single, Single, Single, Single},  // 197
      {Single, Single, None, Double},    // 198
      {Double, Double, None, Single},    // 199
      {Double, None, None, Double},      // 200
      {None, Double, None, Double},      // 201
      {Double, None, Double, Double},    // 202
      {None, Double, Double, Double},    // 203
      {Double, Double, None, Double},    // 204
      {None, None, Double, Double},      // 205
      {Double, Double, Double, Double},  // 206
      {Single, None, Double, Double},    // 207
      {Double, None, Single, Single},    // 208
      {None, Single, Double, Double},    // 209
      {None, Double, Single, Single},    // 210
      {Double, None, None, Single},      // 211
      {Single, None, None, Double},      // 212
      {None, Single, None, Double},      // 213
      {None, Double, None, Single},      // 214
      {Double, Double, Single, Single},  // 215
      {Single, Single, Double, Double},  // 216
      {Single, None, Single, None},      // 217
      {None, Single, None, Single},      // 218
  };
  constexpr int kFirst = 179;
  if (byte < kFirst || byte >= kFirst + static_cast<int>(std::size(kArms))) return std::nullopt;
  return kArms[byte - kFirst];
}

BitmapGlyph ComposeBoxGlyph(BoxArms arms) {
  const Arm vertical[] = {
      {true, arms.up, arms.down, arms.left, arms.right, kRows},
      {false, arms.down, arms.up, arms.left, arms.right, kRows},
  };
  const Arm horizontal[] = {
      {true, arms.left, arms.right, arms.up, arms.down, kColumns},
      {false, arms.right, arms.left, arms.up, arms.down, kColumns},
  };
  Cell cell;
  // Double lines are drawn as a band with its gap cleared, then the single
  // lines over them, since a single line crosses a double one's gap.
  constexpr Span kDoubleColumns{kColumns.low_stroke.first, kColumns.high_stroke.last};
  constexpr Span kDoubleRows{kRows.low_stroke.first, kRows.high_stroke.last};
  for (const Arm& arm : vertical) {
    if (arm.line == Double) cell.Set(kDoubleColumns, DoubleRoad(arm), true);
  }
  for (const Arm& arm : horizontal) {
    if (arm.line == Double) cell.Set(DoubleRoad(arm), kDoubleRows, true);
  }
  for (const Arm& arm : vertical) {
    if (arm.line == Double) cell.Set(kColumns.interior, DoubleGap(arm), false);
  }
  for (const Arm& arm : horizontal) {
    if (arm.line == Double) cell.Set(DoubleGap(arm), kRows.interior, false);
  }
  for (const Arm& arm : vertical) {
    if (arm.line == Single) cell.Set(kColumns.single, SingleRoad(arm), true);
  }
  for (const Arm& arm : horizontal) {
    if (arm.line == Single) cell.Set(SingleRoad(arm), kRows.single, true);
  }
  return cell.glyph();
}

}  // namespace graphics::fonts
