/*
 * Builds the 256 glyphs of a code page 437 stroke font from the ASCII glyphs of a Hershey face.
 * Composer measures the face's capital height, baseline and x-height once, in its constructor, and
 * every later construction is placed by those lines or by the ink of the letters it borrows.
 * Compose fills the table with blanks, copies the ASCII range, then overwrites the bytes it can
 * build from accents, joined letters, shrunken figures or strokes of its own. Coordinates grow
 * downwards, so a smaller y is higher on the page.
 */
#include "generators/fonts/glyph_composer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace graphics::fonts {
namespace {

using Stroke = std::vector<HersheyPoint>;

constexpr double kPi = 3.14159265358979323846;
// Parallel strokes of a heavy pen lie this far apart, as in the Hershey
// duplex and triplex faces.
constexpr double kPenStep = 0.85;

// Bounds of the drawn points. They start inside out, so the first point sets all four sides. A
// glyph without strokes leaves them so, with left greater than right and both centres at 0.
struct Ink {
  double left = std::numeric_limits<double>::max();
  double right = std::numeric_limits<double>::lowest();
  double top = std::numeric_limits<double>::max();
  double bottom = std::numeric_limits<double>::lowest();
  double CentreX() const { return (left + right) / 2; }
  double CentreY() const { return (top + bottom) / 2; }
};

// Measures the strokes and not the cell: glyph.left and glyph.right also take in the blank space
// at the sides of the letter.
Ink InkOf(const HersheyGlyph& glyph) {
  Ink ink;
  for (const auto& stroke : glyph.strokes) {
    for (const auto& p : stroke) {
      ink.left = std::min(ink.left, p.x);
      ink.right = std::max(ink.right, p.x);
      ink.top = std::min(ink.top, p.y);
      ink.bottom = std::max(ink.bottom, p.y);
    }
  }
  return ink;
}

// Maps the points only. The cell's left and right stay as they were, so a caller that changes the
// width must set them itself.
HersheyGlyph Transformed(const HersheyGlyph& glyph,
                         const std::function<HersheyPoint(HersheyPoint)>& map) {
  HersheyGlyph out = glyph;
  for (auto& stroke : out.strokes) {
    for (auto& p : stroke) p = map(p);
  }
  return out;
}

// Unlike a bare Transformed, this carries the cell along with the strokes; Ligature relies on that
// for its right edge.
HersheyGlyph Moved(const HersheyGlyph& glyph, double dx, double dy) {
  HersheyGlyph out = Transformed(glyph, [&](HersheyPoint p) {
    return HersheyPoint{p.x + dx, p.y + dy};
  });
  out.left += dx;
  out.right += dx;
  return out;
}

HersheyGlyph Scaled(const HersheyGlyph& glyph, double factor, HersheyPoint about) {
  return Transformed(glyph, [&](HersheyPoint p) {
    return HersheyPoint{about.x + (p.x - about.x) * factor, about.y + (p.y - about.y) * factor};
  });
}

// Adds strokes alone; the cell of "to" does not grow to hold them.
void Append(HersheyGlyph& to, const HersheyGlyph& from) {
  to.strokes.insert(to.strokes.end(), from.strokes.begin(), from.strokes.end());
}

// The vertical lines of the Roman faces, measured from the letters
// themselves so that every face gets accents at its own heights.
struct Lines {
  double cap_top = 0;
  double baseline = 0;
  double x_top = 0;
  double cap = 0;  // capital height
};

// Chooses the accent's gap, height and greatest width in PlaceOver.
enum class LetterCase { Lower, Upper };

// Where an accent goes over a letter: its centre line, the band it fills
// (top < bottom, y downwards) and half its width.
struct AccentPlace {
  double x = 0;
  double top = 0;
  double bottom = 0;
  double half_width = 0;
  double Middle() const { return (top + bottom) / 2; }
};

// Holds the measured lines and pen weight that all the glyph builders share. The builders are
// const and return new glyphs, so after construction they can run in any order.
class Composer {
 public:
  Composer(const std::vector<HersheyGlyph>& ascii, StrokeWeight weight)
      : ascii_(ascii), pen_(static_cast<int>(weight)) {
    // H gives the capital band and x the top of the small letters. Both must be present with
    // strokes, since all the other measures are derived from these lines.
    const Ink capital = InkOf(Ascii('H'));
    const Ink small = InkOf(Ascii('x'));
    lines_.cap_top = capital.top;
    lines_.baseline = capital.bottom;
    lines_.x_top = small.top;
    lines_.cap = capital.bottom - capital.top;
  }

  std::array<HersheyGlyph, 256> Compose() const;

 private:
  // The list starts at the space, so 'A' (65) is entry 33. A code below 32 goes negative and wraps
  // to a huge index, which the size test turns into an empty glyph, just as for a code past the
  // end.
  HersheyGlyph Ascii(char c) const {
    const auto index = static_cast<std::size_t>(static_cast<unsigned char>(c) - 32);
    return index < ascii_.size() ? ascii_[index] : HersheyGlyph{};
  }
  // Scales the constants below to the face: a capital height of 21 gives 1, and one of 42 gives 2.
  double Unit() const { return lines_.cap / 21.0; }  // one unit of the Roman capitals

  // The strokes of a heavy pen: copies of a stroke stepped along a
  // direction, centred on the stroke itself.
  void AddPen(HersheyGlyph& glyph, const Stroke& stroke, HersheyPoint step) const {
    for (int k = 0; k < pen_; ++k) {
      // A pen of 3 gives offsets -0.85, 0 and 0.85, a pen of 2 gives -0.425 and 0.425, and a pen
      // of 1 leaves the stroke in place. The step is not normalised, so its length scales the
      // spacing.
      const double along = (k - (pen_ - 1) / 2.0) * kPenStep;
      Stroke copy = stroke;
      for (auto& p : copy) p = {p.x + step.x * along, p.y + step.y * along};
      glyph.strokes.push_back(std::move(copy));
    }
  }

  // Drops the strokes that lie wholly above the x-height. The half unit of tolerance keeps a stem
  // that starts at that line or slightly over it, and a stroke with even one point lower stays
  // whole.
  HersheyGlyph DotlessI() const {
    HersheyGlyph i = Ascii('i');
    std::erase_if(i.strokes, [&](const Stroke& stroke) {
      return std::all_of(stroke.begin(), stroke.end(),
                         [&](HersheyPoint p) { return p.y < lines_.x_top - 0.5; });
    });
    return i;
  }

  AccentPlace PlaceOver(const HersheyGlyph& base, LetterCase letter_case) const {
    const Ink ink = InkOf(base);
    const double u = Unit();
    AccentPlace place;
    place.x = ink.CentreX();
    const bool lower = letter_case == LetterCase::Lower;
    // The smaller y is the higher one, so a letter that rises above its nominal line pushes the
    // accent up with it.
    const double letter_top = std::min(lower ? lines_.x_top : lines_.cap_top, ink.top);
    place.bottom = letter_top - (lower ? 2.2 : 1.6) * u;
    place.top = place.bottom - (lower ? 4.8 : 3.6) * u;
    // Keeps the accent's half width inside the cell, with margins of 0.6 at the left and 1.4 at
    // the right. For a narrow small letter centred at 4 in a cell 0..8 the room is min(3.4, 2.6) =
    // 2.6, which wins over the usual 3.6 units.
    const double room = std::min(place.x - base.left - 0.6, base.right - 1.4 - place.x);
    place.half_width = std::min((lower ? 3.6 : 4.2) * u, room);
    return place;
  }

  // Direction 1 leans the top to the right for an acute, -1 to the left for a grave. A half width
  // of 3.6 puts the ends 1.8 to either side of the centre; only the top end is spread by the pen.
  void AddAcute(HersheyGlyph& glyph, const AccentPlace& at, double direction) const {
    // A wedge, thin at the letter and broad at the top, as a pen cut.
    const double reach = 0.5 * at.half_width * direction;
    for (int k = 0; k < pen_; ++k) {
      const double spread = (k - (pen_ - 1) / 2.0) * kPenStep;
      glyph.strokes.push_back({{at.x - reach, at.bottom}, {at.x + reach + spread, at.top}});
    }
  }

  // The copies share their feet and differ at the apex, which steps down 0.68 each time, so the
  // accent is thickest in the middle and never rises above its band.
  void AddCircumflex(HersheyGlyph& glyph, const AccentPlace& at) const {
    for (int k = 0; k < pen_; ++k) {
      glyph.strokes.push_back({{at.x - at.half_width, at.bottom},
                               {at.x, at.top + k * kPenStep * 0.8},
                               {at.x + at.half_width, at.bottom}});
    }
  }

  void AddTilde(HersheyGlyph& glyph, const AccentPlace& at) const {
    const double thickness = (pen_ - 1) * kPenStep * 0.8;
    const double low = at.bottom;
    // The copies are stacked upwards from the first, so its crest is lowered by the total
    // thickness. With a pen of 3 that is 1.36, and the last copy's crest then reaches at.top and
    // no higher.
    const double high = at.top + thickness;
    for (int k = 0; k < pen_; ++k) {
      Stroke wave;
      constexpr int kSteps = 10;
      for (int s = 0; s <= kSteps; ++s) {
        const double t = -1.0 + 2.0 * s / kSteps;
        // Rises from the lower left to a crest, falls to a trough and rises
        // again at the right: 1 at the crest, 0 at the trough.
        const double rise = 0.5 - 0.5 * std::sin(kPi * 0.85 * t);
        wave.push_back({at.x + t * at.half_width, low - (low - high) * rise - k * kPenStep * 0.8});
      }
      glyph.strokes.push_back(std::move(wave));
    }
  }

  // Uses the face's own full stop for the dots, so their weight matches the letters.
  void AddDiaeresis(HersheyGlyph& glyph, const AccentPlace& at) const {
    const HersheyGlyph dot = Ascii('.');
    const Ink dot_ink = InkOf(dot);
    const double dot_half = (dot_ink.right - dot_ink.left) / 2;
    // Each dot's centre is at least its half width plus 1 from the middle, which leaves a gap of 2
    // or more between the dots even where a narrow letter gives a small half width.
    const double apart = std::max(0.62 * at.half_width, dot_half + 1.0);
    for (const double side : {-1.0, 1.0}) {
      Append(glyph,
             Moved(dot, at.x + side * apart - dot_ink.CentreX(), at.Middle() - dot_ink.CentreY()));
    }
  }

  void AddRing(HersheyGlyph& glyph, const AccentPlace& at) const {
    // Half the band is 2.4 units over a small letter and 1.8 over a capital, so the ring stays
    // within its band.
    const double radius = std::min(0.5 * (at.bottom - at.top), 2.4 * Unit());
    // A heavy pen is drawn as two concentric rings 0.7 apart, whatever its weight, and not as
    // shifted copies.
    const int rings = pen_ > 1 ? 2 : 1;
    for (int r = 0; r < rings; ++r) {
      Stroke ring;
      constexpr int kSides = 16;
      // Runs to kSides inclusive: the 17th point repeats the first and closes the ring.
      for (int s = 0; s <= kSides; ++s) {
        const double angle = 2 * kPi * s / kSides;
        const double radius_here = radius - r * 0.7;
        ring.push_back(
            {at.x + radius_here * std::cos(angle), at.Middle() + radius_here * std::sin(angle)});
      }
      glyph.strokes.push_back(std::move(ring));
    }
  }

  // Hangs from the baseline under the middle of the letter's ink and reaches 4.1 units below it,
  // so it needs no AccentPlace.
  void AddCedilla(HersheyGlyph& glyph, const HersheyGlyph& base) const {
    const double u = Unit();
    const double x = InkOf(base).CentreX();
    const double y = lines_.baseline;
    Stroke hook = {{x, y},
                   {x, y + 1.6 * u},
                   {x + 1.3 * u, y + 1.9 * u},
                   {x + 2.0 * u, y + 2.7 * u},
                   {x + 1.8 * u, y + 3.6 * u},
                   {x + 0.8 * u, y + 4.1 * u},
                   {x - 0.8 * u, y + 4.1 * u}};
    AddPen(glyph, hook, {1, 0});
  }

  enum class Accent { Acute, Grave, Circumflex, Diaeresis, Tilde, Ring, Cedilla };

  // Starts from a copy of the base, so the accented letter keeps the cell, and thus the width, of
  // the plain one.
  HersheyGlyph Accented(const HersheyGlyph& base, LetterCase letter_case, Accent accent) const {
    HersheyGlyph glyph = base;
    const AccentPlace at = PlaceOver(base, letter_case);
    switch (accent) {
      case Accent::Acute:
        AddAcute(glyph, at, 1);
        break;
      case Accent::Grave:
        AddAcute(glyph, at, -1);
        break;
      case Accent::Circumflex:
        AddCircumflex(glyph, at);
        break;
      case Accent::Diaeresis:
        AddDiaeresis(glyph, at);
        break;
      case Accent::Tilde:
        AddTilde(glyph, at);
        break;
      case Accent::Ring:
        AddRing(glyph, at);
        break;
      case Accent::Cedilla:
        AddCedilla(glyph, base);
        break;
    }
    return glyph;
  }

  // Spanish opening marks: the closing mark turned half a turn, hanging
  // from the x-height to the descender line as in printed Spanish.
  HersheyGlyph Turned(char mark) const {
    const HersheyGlyph glyph = Ascii(mark);
    // Half a turn about the middle of the cell and of the capital band.
    const double twice_middle_x = glyph.left + glyph.right;
    const double twice_middle_y = lines_.cap_top + lines_.baseline;
    const double drop = lines_.x_top - lines_.cap_top;
    // With capitals from -12 to 9 and the x-height at -5, y maps to -3 - y + 7: the mark's foot at
    // 9 goes to -5 and its top at -12 goes to 16. Turning about the middle of the cell keeps its
    // left and right valid.
    return Transformed(glyph, [&](HersheyPoint p) {
      return HersheyPoint{twice_middle_x - p.x, twice_middle_y - p.y + drop};
    });
  }

  // Two letters run together (ae, AE): the second starts inside the first.
  HersheyGlyph Ligature(char first, char second, double overlap) const {
    HersheyGlyph glyph = Ascii(first);
    const HersheyGlyph next = Ascii(second);
    // Puts the second letter's ink "overlap" units inside the right edge of the first's. With the
    // first ending at 15, an overlap of 3 and the second's ink starting at 3, the shift is 9 and
    // the second starts at 12.
    const double shift = InkOf(glyph).right - overlap * Unit() - InkOf(next).left;
    const HersheyGlyph moved = Moved(next, shift, 0);
    Append(glyph, moved);
    glyph.right = moved.right;
    return glyph;
  }

  // Feminine and masculine ordinals: a small raised letter over a bar.
  HersheyGlyph Ordinal(char letter) const {
    const HersheyGlyph base = Ascii(letter);
    const Ink ink = InkOf(base);
    constexpr double kSmall = 0.6;
    // The baseline of the small letter, chosen so that its x-height touches the capital line. With
    // capitals from -12 to 9 and the x-height at -5 it is -12 + 0.6 * 14 = -3.6.
    const double raised = lines_.cap_top + kSmall * (lines_.baseline - lines_.x_top);
    HersheyGlyph glyph =
        Moved(Scaled(base, kSmall, {ink.CentreX(), lines_.baseline}), 0, raised - lines_.baseline);
    const Ink small = InkOf(glyph);
    const double bar = raised + 2.4 * Unit();
    AddPen(glyph, {{small.left, bar}, {small.right, bar}}, {0, 1});
    // The cell is still that of the full-size letter here, so it is set again around the shrunken
    // ink and rounded outwards to whole units.
    glyph.left = std::floor(small.left - 2.5 * Unit());
    glyph.right = std::ceil(small.right + 2.5 * Unit());
    return glyph;
  }

  // One half and one quarter: small figures on either side of a slash.
  HersheyGlyph Fraction(char denominator) const {
    constexpr double kSmall = 0.5;
    const double width = 1.25 * (Ascii('0').right - Ascii('0').left);
    HersheyGlyph glyph;
    glyph.left = 0;
    glyph.right = std::ceil(width);
    const HersheyGlyph one = Ascii('1');
    const Ink one_ink = InkOf(one);
    // Shrinking about the ink's top keeps the numerator hanging from the capital line; the
    // denominator is shrunk about its bottom so that it stands on the baseline. A '0' cell 20 wide
    // gives a width of 25, with the figures centred at 6.75 and 18.25.
    Append(glyph, Moved(Scaled(one, kSmall, {one_ink.CentreX(), one_ink.top}),
                        0.27 * width - one_ink.CentreX(), lines_.cap_top - one_ink.top));
    const HersheyGlyph lower = Ascii(denominator);
    const Ink lower_ink = InkOf(lower);
    Append(glyph, Moved(Scaled(lower, kSmall, {lower_ink.CentreX(), lower_ink.bottom}),
                        0.73 * width - lower_ink.CentreX(), lines_.baseline - lower_ink.bottom));
    AddPen(glyph, {{0.2 * width, lines_.baseline}, {0.8 * width, lines_.cap_top}}, {1, 0});
    return glyph;
  }

  // Guillemets: two chevrons on the middle of the x-height, pointing left
  // (direction -1) or right (+1).
  HersheyGlyph Guillemets(double direction) const {
    const double u = Unit();
    const double middle = (lines_.x_top + lines_.baseline) / 2;
    const double arm = 3.6 * u;
    const double depth = 3.6 * u;
    HersheyGlyph glyph;
    glyph.left = 0;
    glyph.right = std::ceil(2 * depth + 3.5 * u + 6 * u);
    for (int c = 0; c < 2; ++c) {
      // With a unit of 1 the chevrons span 3..6.6 and 6.5..10.1 in a cell 17 wide. The direction
      // only swaps tip and back within those spans.
      const double start = 3 * u + c * 3.5 * u;
      const double tip = direction < 0 ? start : start + depth;
      const double back = direction < 0 ? start + depth : start;
      AddPen(glyph, {{back, middle - arm}, {tip, middle}, {back, middle + arm}}, {1, 0});
    }
    return glyph;
  }

  // The not sign and its mirror: a bar at the hyphen's height with a
  // hook down at the right (+1) or the left (-1) end.
  HersheyGlyph NotSign(double direction) const {
    // Borrows the cell of the equals sign and the ends of its bars, but none of its strokes.
    HersheyGlyph glyph = Ascii('=');
    glyph.strokes.clear();
    const Ink equals = InkOf(Ascii('='));
    const double bar = InkOf(Ascii('-')).CentreY();
    const double hook_x = direction > 0 ? equals.right : equals.left;
    const double other_x = direction > 0 ? equals.left : equals.right;
    // The pen steps diagonally because the shape has a horizontal and a vertical part; a step
    // along one axis would thicken only one of them.
    AddPen(glyph, {{other_x, bar}, {hook_x, bar}, {hook_x, bar + 5 * Unit()}}, {0.7, 0.7});
    return glyph;
  }

  HersheyGlyph Cent() const {
    HersheyGlyph glyph = Ascii('c');
    const Ink ink = InkOf(glyph);
    // The bar passes 3 units beyond the ink of the c at either end.
    AddPen(glyph, {{ink.CentreX(), ink.top - 3 * Unit()}, {ink.CentreX(), ink.bottom + 3 * Unit()}},
           {1, 0});
    return glyph;
  }

  HersheyGlyph Pound() const {
    const double u = Unit();
    const double top = lines_.cap_top;
    const double h = lines_.cap;
    const double w = 12 * u;
    HersheyGlyph glyph;
    glyph.left = 0;
    glyph.right = std::ceil(w + 6 * u);
    // Takes fractions of a box 12 units wide that starts 3 units in, with fy 0 at the capital line
    // and 1 at the baseline. For a unit of 1 and capitals from -12 to 9, at(0.5, 0.02) is (9,
    // -11.58).
    auto at = [&](double fx, double fy) { return HersheyPoint{3 * u + fx * w, top + fy * h}; };
    AddPen(glyph,
           {at(0.95, 0.18), at(0.85, 0.05), at(0.68, 0.0), at(0.5, 0.02), at(0.38, 0.1),
            at(0.32, 0.25), at(0.32, 0.72), at(0.24, 0.88), at(0.05, 1.0), at(1.0, 1.0)},
           {1, 0});
    AddPen(glyph, {at(0.08, 0.48), at(0.75, 0.48)}, {0, 1});
    return glyph;
  }

  HersheyGlyph Yen() const {
    HersheyGlyph glyph = Ascii('Y');
    const Ink ink = InkOf(glyph);
    const double half = 0.3 * (ink.right - ink.left);
    // Fractions of the capital height from the top: with capitals from -12 to 9 the bars lie at
    // 1.02 and 4.38. Each is 0.6 of the width of the Y's ink.
    for (const double fy : {0.62, 0.78}) {
      const double y = lines_.cap_top + fy * lines_.cap;
      AddPen(glyph, {{ink.CentreX() - half, y}, {ink.CentreX() + half, y}}, {0, 1});
    }
    return glyph;
  }

  HersheyGlyph Florin() const {
    const HersheyGlyph f = Ascii('f');
    const double drop = 0.5 * (lines_.baseline - lines_.x_top);
    const double slant = 0.22;
    // Slants the f about the baseline and lowers it by half the x-height. The slant uses the
    // height before the drop, so a point 21 above the baseline moves 4.62 to the right. The cell
    // stays that of the f.
    HersheyGlyph glyph = Transformed(f, [&](HersheyPoint p) {
      return HersheyPoint{p.x + slant * (lines_.baseline - p.y), p.y + drop};
    });
    return glyph;
  }

  // The house of byte 127.
  HersheyGlyph House() const {
    const double u = Unit();
    HersheyGlyph glyph;
    glyph.left = 0;
    glyph.right = std::ceil(18 * u);
    // The walls stand at 4 and 14 units in a cell of 18, and the roof's peak is halfway, at 9.
    const double l = 4 * u, r = 14 * u;
    AddPen(glyph,
           {{l, lines_.baseline},
            {l, lines_.x_top},
            {(l + r) / 2, lines_.x_top - 5 * u},
            {r, lines_.x_top},
            {r, lines_.baseline},
            {l, lines_.baseline}},
           {0.7, 0.7});
    return glyph;
  }

  // A reference to the caller's list, which must therefore outlive the Composer.
  const std::vector<HersheyGlyph>& ascii_;
  // The number of parallel strokes, taken from the numeric value of StrokeWeight.
  int pen_;
  Lines lines_;
};

std::array<HersheyGlyph, 256> Composer::Compose() const {
  std::array<HersheyGlyph, 256> glyphs;
  const HersheyGlyph space = Ascii(' ');
  // Comes first because the steps below overwrite it. Bytes 0..31 and 176..255 get nothing else,
  // so they print as a blank as wide as a space.
  for (auto& glyph : glyphs) glyph = {space.left, space.right, {}};
  for (int c = 32; c < 127; ++c) glyphs[c] = Ascii(static_cast<char>(c));
  glyphs[127] = House();

  using enum Accent;
  constexpr auto kLower = LetterCase::Lower;
  constexpr auto kUpper = LetterCase::Upper;
  struct AccentedLetter {
    int byte;
    char base;  // 'I' stands for the dotless i
    LetterCase letter_case;
    Accent accent;
  };
  static constexpr AccentedLetter kAccented[] = {
      {128, 'C', kUpper, Cedilla},    {129, 'u', kLower, Diaeresis}, {130, 'e', kLower, Acute},
      {131, 'a', kLower, Circumflex}, {132, 'a', kLower, Diaeresis}, {133, 'a', kLower, Grave},
      {134, 'a', kLower, Ring},       {135, 'c', kLower, Cedilla},   {136, 'e', kLower, Circumflex},
      {137, 'e', kLower, Diaeresis},  {138, 'e', kLower, Grave},     {139, 'I', kLower, Diaeresis},
      {140, 'I', kLower, Circumflex}, {141, 'I', kLower, Grave},     {142, 'A', kUpper, Diaeresis},
      {143, 'A', kUpper, Ring},       {144, 'E', kUpper, Acute},     {147, 'o', kLower, Circumflex},
      {148, 'o', kLower, Diaeresis},  {149, 'o', kLower, Grave},     {150, 'u', kLower, Circumflex},
      {151, 'u', kLower, Grave},      {152, 'y', kLower, Diaeresis}, {153, 'O', kUpper, Diaeresis},
      {154, 'U', kUpper, Diaeresis},  {160, 'a', kLower, Acute},     {161, 'I', kLower, Acute},
      {162, 'o', kLower, Acute},      {163, 'u', kLower, Acute},     {164, 'n', kLower, Tilde},
      {165, 'N', kUpper, Tilde},
  };
  for (const auto& letter : kAccented) {
    // The table has no accented capital I, so 'I' is free to mean the dotless small one.
    const HersheyGlyph base = letter.base == 'I' ? DotlessI() : Ascii(letter.base);
    glyphs[letter.byte] = Accented(base, letter.letter_case, letter.accent);
  }

  // The overlaps are in units of the capitals, so they scale with the face.
  glyphs[145] = Ligature('a', 'e', 3.0);
  glyphs[146] = Ligature('A', 'E', 6.0);
  glyphs[155] = Cent();
  glyphs[156] = Pound();
  glyphs[157] = Yen();
  glyphs[158] = Ligature('P', 't', 1.0);
  glyphs[159] = Florin();
  glyphs[166] = Ordinal('a');
  glyphs[167] = Ordinal('o');
  glyphs[168] = Turned('?');
  glyphs[169] = NotSign(-1);
  glyphs[170] = NotSign(1);
  glyphs[171] = Fraction('2');
  glyphs[172] = Fraction('4');
  glyphs[173] = Turned('!');
  glyphs[174] = Guillemets(-1);
  glyphs[175] = Guillemets(1);
  return glyphs;
}

}  // namespace

// The list must run in ASCII order from the space. The Composer lasts only for this expression, so
// its reference to the list does not outlive the call.
std::array<HersheyGlyph, 256> ComposeCp437(const std::vector<HersheyGlyph>& ascii,
                                           StrokeWeight weight) {
  return Composer(ascii, weight).Compose();
}

}  // namespace graphics::fonts
