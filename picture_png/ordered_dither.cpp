/*
 * Turns a decoded PNG into sixteen-colour indexes. A palette picture is copied through with its
 * colours converted; any other goes pixel by pixel through a Planner, which keeps a sorted plan of
 * sixteen palette indexes for each recent colour. The Bayer matrix then picks one place of the
 * plan by the pixel's position, so the result depends only on colour, position and palette.
 */
#include "picture_png/ordered_dither.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>

namespace picture_png {
namespace {

constexpr int kPlanColours = 16;
using Plan = std::array<std::uint8_t, kPlanColours>;

// The 8 x 8 Bayer matrix, thresholds 0..63.
constexpr std::uint8_t kBayer[8][8] = {
    {0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
    {12, 44, 4, 36, 14, 46, 6, 38}, {60, 28, 52, 20, 62, 30, 54, 22},
    {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21},
};

// The palette's colours as the file's bytes would be, and the plans made
// so far in a small cache, since neighbouring pixels of a photograph often
// share a colour.
class Planner {
 public:
  explicit Planner(const pcx::PcxPalette& palette) {
    for (int i = 0; i < 16; ++i) {
      rgb_[i] = {pcx::PcxLevelToByte(palette[i].red), pcx::PcxLevelToByte(palette[i].green),
                 pcx::PcxLevelToByte(palette[i].blue)};
      // The weights add up to 1000, so white gives 255000; only the order of these values matters,
      // for sorting plans.
      luma_[i] = 299 * rgb_[i][0] + 587 * rgb_[i][1] + 114 * rgb_[i][2];
    }
  }

  // The reference points into the cache and holds only until another colour takes the same entry.
  const Plan& PlanFor(const PngRgb& colour) {
    const std::uint32_t key =
        std::uint32_t{colour.red} << 16 | std::uint32_t{colour.green} << 8 | colour.blue;
    // Folding the high bits in spreads colours that differ only there: key 4096 (green 16) goes to
    // entry 2, not to black's entry 0.
    Entry& entry = cache_[(key ^ key >> 11) % kCacheEntries];
    // Black has key 0, the same as an empty entry, so `used` must tell them apart.
    if (!entry.used || entry.key != key) {
      entry = Entry{key, true, MakePlan(colour)};
    }
    return entry.plan;
  }

 private:
  static constexpr std::size_t kCacheEntries = 4096;
  struct Entry {
    std::uint32_t key = 0;
    bool used = false;
    Plan plan{};
  };

  int Nearest(int red, int green, int blue) const {
    int best = 0;
    long best_distance = -1;
    for (int i = 0; i < 16; ++i) {
      const long dr = red - rgb_[i][0], dg = green - rgb_[i][1], db = blue - rgb_[i][2];
      const long distance = 2 * dr * dr + 4 * dg * dg + 3 * db * db;
      // The strict comparison gives a tie to the lower index.
      if (best_distance < 0 || distance < best_distance) best = i, best_distance = distance;
    }
    return best;
  }

  // Each colour of the plan is the nearest to the colour that would bring
  // the plan's mean to the pixel's.
  Plan MakePlan(const PngRgb& colour) const {
    const int goal[3] = {colour.red, colour.green, colour.blue};
    int lack[3] = {0, 0, 0};
    Plan plan{};
    for (int i = 0; i < kPlanColours; ++i) {
      const int chosen = Nearest(goal[0] + lack[0], goal[1] + lack[1], goal[2] + lack[2]);
      plan[i] = static_cast<std::uint8_t>(chosen);
      // The error adds up over the plan and may push the wanted colour outside 0..255. With only
      // black and white, grey 128 takes white (lack -127), then black (lack 1), and so on: eight
      // of each.
      for (int c = 0; c < 3; ++c) lack[c] += goal[c] - rgb_[chosen][c];
    }
    // Dark to light, so that a higher threshold never picks a darker colour.
    std::stable_sort(plan.begin(), plan.end(),
                     [this](std::uint8_t a, std::uint8_t b) { return luma_[a] < luma_[b]; });
    return plan;
  }

  std::array<std::array<int, 3>, 16> rgb_{};
  std::array<int, 16> luma_{};
  std::array<Entry, kCacheEntries> cache_{};
};

}  // namespace

PngIndexed PngSixteenColours(const PngPicture& picture, const pcx::PcxPalette& screen) {
  PngIndexed indexed;
  indexed.palette = screen;
  if (picture.kind == PngPixels::kIndexes) {
    for (std::size_t i = 0; i < picture.colours.size() && i < 16; ++i) {
      const PngRgb& c = picture.colours[i];
      indexed.palette[i] = pcx::PcxColour{pcx::PcxByteToLevel(c.red), pcx::PcxByteToLevel(c.green),
                                          pcx::PcxByteToLevel(c.blue)};
    }
    indexed.indexes = picture.pixels;
    return indexed;
  }
  // The cache's 4096 entries take over 80 KB, kept off the stack here.
  const auto planner = std::make_unique<Planner>(screen);
  indexed.indexes.resize(static_cast<std::size_t>(picture.width) *
                         static_cast<std::size_t>(picture.height));
  std::size_t at = 0;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x, ++at) {
      const PngRgb colour{picture.pixels[3 * at], picture.pixels[3 * at + 1],
                          picture.pixels[3 * at + 2]};
      // Thresholds 0..63 become places 0..15, four cells to each. In the grey plan above, pixel
      // (0, 0) takes place 0, black, and pixel (1, 0) with threshold 32 takes place 8, white.
      indexed.indexes[at] = planner->PlanFor(colour)[kBayer[y % 8][x % 8] / 4];
    }
  }
  return indexed;
}

}  // namespace picture_png
