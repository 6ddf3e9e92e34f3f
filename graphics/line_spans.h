#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "graphics/graphics.h"
#include "graphics/raster.h"

// Line rasterisation straight into row spans. Each pixel of the centre line
// is the one nearest the true line, halves rounded away from the start; the
// start is always the end with the smaller major coordinate, which makes a
// line independent of the order of its ends. Only the visible rows are
// visited, so far-away ends cost nothing. The generators are templates so
// that a line is written as it is generated, without a list in between.
namespace graphics {

namespace line_detail {

// The series q(k) = ceil(n(k) / d) or floor(n(k) / d) with n(k) = base + k *
// step >= 0, stepped one k at a time without division. Only the start
// divides, in 128 bits because k, step and base can each be near 2^33.
template <bool kCeil>
class QuotientSeries {
 public:
  QuotientSeries(std::int64_t base, std::int64_t step, std::int64_t divisor, std::int64_t k)
      : divisor_(divisor), whole_step_(step / divisor), rest_step_(step % divisor) {
    const __int128 n = static_cast<__int128>(base) + static_cast<__int128>(k) * step;
    __int128 q = n / divisor;
    __int128 r = n - q * divisor;
    if (kCeil && r != 0) {
      ++q;
      r -= divisor;
    }
    value_ = static_cast<std::int64_t>(q);
    // Floor keeps n = q * d + rest, 0 <= rest < d; ceil keeps n = q * d - rest.
    rest_ = static_cast<std::int64_t>(kCeil ? -r : r);
  }

  std::int64_t value() const { return value_; }

  void Next() {
    value_ += whole_step_;
    if constexpr (kCeil) {
      rest_ -= rest_step_;
      if (rest_ < 0) {
        ++value_;
        rest_ += divisor_;
      }
    } else {
      rest_ += rest_step_;
      if (rest_ >= divisor_) {
        ++value_;
        rest_ -= divisor_;
      }
    }
  }

 private:
  std::int64_t divisor_;
  std::int64_t whole_step_;
  std::int64_t rest_step_;
  std::int64_t value_ = 0;
  std::int64_t rest_ = 0;
};

// The first offset along the major axis of row k of a line that is `major`
// long and climbs `minor` rows (0 < minor <= major): 0 for k <= 0,
// ceil((2k - 1) * major / (2 * minor)) for 1 <= k <= minor, and major + 1
// beyond. Row k covers start(k)..start(k + 1) - 1.
class RunStarts {
 public:
  RunStarts(std::int64_t major, std::int64_t minor, std::int64_t k)
      : major_(major),
        minor_(minor),
        k_(k),
        series_(-major, 2 * major, 2 * minor, std::clamp<std::int64_t>(k, 1, minor)) {}

  std::int64_t value() const {
    if (k_ <= 0) return 0;
    if (k_ > minor_) return major_ + 1;
    return series_.value();
  }

  void Next() {
    if (k_ >= 1 && k_ < minor_) series_.Next();
    ++k_;
  }

 private:
  std::int64_t major_;
  std::int64_t minor_;
  std::int64_t k_;
  QuotientSeries<true> series_;
};

// The steps k of a line starting at row y0 and going `dir` rows per step
// that land in `rows`, limited to lowest..highest.
inline std::pair<std::int64_t, std::int64_t> StepsInWindow(std::int64_t y0, int dir, RowWindow rows,
                                                           std::int64_t lowest,
                                                           std::int64_t highest) {
  const std::int64_t first = dir > 0 ? rows.first - y0 : y0 - rows.last;
  const std::int64_t last = dir > 0 ? rows.last - y0 : y0 - rows.first;
  return {std::max(first, lowest), std::min(last, highest)};
}

// More horizontal than vertical, x0 the left end: a run of pixels per row.
// Thick: row k joins the runs of centre rows k - 1 to k + 1, which are
// consecutive, so it is still one span.
template <typename Emit>
void FlatSpans(std::int64_t x0, std::int64_t y0, std::int64_t dx, std::int64_t dy, int dir,
               int thickness, RowWindow rows, Emit& emit) {
  const std::int64_t reach = thickness == kThickWidth ? 1 : 0;
  if (dy == 0) {
    const auto [first, last] = StepsInWindow(y0, dir, rows, -reach, reach);
    for (std::int64_t k = first; k <= last; ++k) emit(y0 + k, x0, x0 + dx);
    return;
  }
  const auto [first, last] = StepsInWindow(y0, dir, rows, -reach, dy + reach);
  if (first > last) return;
  if (reach == 0) {
    // The common thin line: one division, then one series step per row.
    std::int64_t start = first == 0 ? 0 : RunStarts(dx, dy, first).value();
    const std::int64_t inner_last = std::min(last, dy - 1);
    if (first <= inner_last) {
      QuotientSeries<true> next(-dx, 2 * dx, 2 * dy, first + 1);
      for (std::int64_t k = first; k <= inner_last; ++k) {
        const std::int64_t end = next.value();
        emit(y0 + dir * k, x0 + start, x0 + end - 1);
        start = end;
        next.Next();
      }
    }
    if (last == dy) emit(y0 + dir * dy, x0 + start, x0 + dx);
    return;
  }
  RunStarts begin(dx, dy, first - reach);
  RunStarts end(dx, dy, first + reach + 1);
  for (std::int64_t k = first; k <= last; ++k) {
    emit(y0 + dir * k, x0 + begin.value(), x0 + end.value() - 1);
    begin.Next();
    end.Next();
  }
}

// More vertical than horizontal, y0 the upper end: one pixel per row, at
// the nearest column floor((2k * dx + dy) / (2 * dy)); thick: three wide.
template <typename Emit>
void SteepSpans(std::int64_t x0, std::int64_t y0, std::int64_t dx, std::int64_t dy, int dir,
                int thickness, RowWindow rows, Emit& emit) {
  const std::int64_t reach = thickness == kThickWidth ? 1 : 0;
  const auto [first, last] = StepsInWindow(y0, 1, rows, 0, dy);
  if (first > last) return;
  QuotientSeries<false> column(dy, 2 * dx, 2 * dy, first);
  for (std::int64_t k = first; k <= last; ++k) {
    const std::int64_t x = x0 + dir * column.value();
    emit(y0 + k, x - reach, x + reach);
    column.Next();
  }
}

}  // namespace line_detail

// Calls emit(y, x1, x2) for each span of the straight line from (x1, y1) to
// (x2, y2), both ends included, that lies in `rows`: one span per row, so
// the pixels of one line never overlap. Thickness 3 widens the line across
// its run: a line more horizontal than vertical is three pixels tall, a
// steeper one three pixels wide.
template <typename Emit>
void ForEachLineSpan(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                     int thickness, RowWindow rows, Emit&& emit) {
  const std::int64_t dx = x2 - x1;
  const std::int64_t dy = y2 - y1;
  if ((dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy)) {
    if (dx < 0) {
      std::swap(x1, x2);
      std::swap(y1, y2);
    }
    const std::int64_t rise = y2 - y1;
    line_detail::FlatSpans(x1, y1, x2 - x1, rise < 0 ? -rise : rise, rise < 0 ? -1 : 1, thickness,
                           rows, emit);
  } else {
    if (dy < 0) {
      std::swap(x1, x2);
      std::swap(y1, y2);
    }
    const std::int64_t run = x2 - x1;
    line_detail::SteepSpans(x1, y1, run < 0 ? -run : run, y2 - y1, run < 0 ? -1 : 1, thickness,
                            rows, emit);
  }
}

namespace line_detail {

// The start of the run of row k of a flat line, as RunStarts gives it, for
// k = 1, 2, ... in turn, in int: ceil((2k - 1) * dx / (2 * dy)) while
// k <= dy, then dx + 1. Stepping has no branch: a mispredicted step costs
// more than the arithmetic, and it would also throw away the plane accesses
// already under way.
class ScreenRunStarts {
 public:
  ScreenRunStarts(int dx, int dy)
      : dx_(dx),
        rows_left_(dy),
        divisor_(2 * dy),
        whole_step_(dx / dy),
        rest_step_(2 * dx % (2 * dy)),
        value_((dx + 2 * dy - 1) / (2 * dy)),
        rest_(value_ * 2 * dy - dx) {}

  int value() const { return rows_left_ > 0 ? value_ : dx_ + 1; }

  void Next() {
    --rows_left_;
    value_ += whole_step_;
    rest_ -= rest_step_;
    const int borrow = rest_ >> 31;  // -1 when the rest went below 0
    value_ -= borrow;
    rest_ += borrow & divisor_;
  }

 private:
  int dx_;
  int rows_left_;
  int divisor_;
  int whole_step_;
  int rest_step_;
  int value_;
  int rest_;
};

// Calls span(row, from, to) for the rows of a flat line, dy > 0.
template <typename SpanOut>
void ScreenFlatRows(int x0, int y0, int dx, int dy, int dir, int thickness, SpanOut span) {
  const int stride = dir * platform::kBytesPerRow;
  int row = y0 * platform::kBytesPerRow;
  ScreenRunStarts next(dx, dy);
  if (thickness != kThickWidth) {
    int start = x0;
    for (int k = 0; k < dy; ++k) {
      const int end = x0 + next.value();
      span(row, start, end - 1);
      start = end;
      next.Next();
      row += stride;
    }
    span(row, start, x0 + dx);
    return;
  }
  // Row k runs from the start of centre row k - 1 to the end of centre row
  // k + 1; the starts of rows up to 0 are 0.
  int begin = 0, middle = 0, after = 0;  // starts of rows k - 1, k, k + 1
  row -= stride;
  for (int k = -1; k <= dy + 1; ++k) {
    const int beyond = next.value();  // start of row k + 2
    next.Next();
    span(row, x0 + begin, x0 + beyond - 1);
    begin = middle;
    middle = after;
    after = beyond;
    row += stride;
  }
}

// FlatSpans for a line wholly on the screen, in screen coordinates. A row's
// run is at most dx / dy + 1 pixels (three runs when thick), so most lines
// write each row as one short word per plane: 9 pixels always lie in 2
// bytes, 57 in 8.
template <typename Writer>
void ScreenFlat(int x0, int y0, int dx, int dy, int dir, int thickness, Writer out) {
  if (dy == 0) {
    const int reach = thickness == kThickWidth ? 1 : 0;
    for (int k = -reach; k <= reach; ++k) out.Span((y0 + k) * platform::kBytesPerRow, x0, x0 + dx);
    return;
  }
  const int runs = thickness == kThickWidth ? 3 : 1;
  const int widest = runs * (dx / dy + 1);
  if (widest <= 9) {
    ScreenFlatRows(x0, y0, dx, dy, dir, thickness,
                   [out](int row, int from, int to) { out.template ShortSpan<2>(row, from, to); });
  } else if (widest <= 57) {
    ScreenFlatRows(x0, y0, dx, dy, dir, thickness,
                   [out](int row, int from, int to) { out.template ShortSpan<8>(row, from, to); });
  } else {
    ScreenFlatRows(x0, y0, dx, dy, dir, thickness,
                   [out](int row, int from, int to) { out.Span(row, from, to); });
  }
}

// Calls pixel(row, x) for the centre pixels of a steep line: column k is
// floor((2k * dx + dy) / (2 * dy)), stepped without a branch.
template <typename PixelOut>
void ScreenSteepRows(int x0, int y0, int dx, int dy, int dir, PixelOut pixel) {
  int row = y0 * platform::kBytesPerRow;
  int x = x0;
  int rest = dy - 2 * dy;  // the rest less 2 * dy: a carry makes it >= 0
  for (int k = 0; k <= dy; ++k) {
    pixel(row, x);
    rest += 2 * dx;
    const int carry = ~(rest >> 31);  // -1 when the rest reached 2 * dy
    rest -= carry & (2 * dy);
    x += carry & dir;
    row += platform::kBytesPerRow;
  }
}

// SteepSpans for a line wholly on the screen, in screen coordinates.
template <typename Writer>
void ScreenSteep(int x0, int y0, int dx, int dy, int dir, int thickness, Writer out) {
  if (thickness == kThickWidth) {
    ScreenSteepRows(x0, y0, dx, dy, dir,
                    [out](int row, int x) { out.template ShortSpan<2>(row, x - 1, x + 1); });
  } else {
    ScreenSteepRows(x0, y0, dx, dy, dir, [out](int row, int x) { out.Pixel(row, x); });
  }
}

}  // namespace line_detail

// The same pixels as ForEachLineSpan for a line whose every pixel, thick or
// thin, is on the screen, given in screen coordinates: int arithmetic and
// rows as byte offsets, for the writer's Pixel(row, x), ShortSpan<bytes>(row,
// from, to) and Span(row, from, to).
template <typename Writer>
void WriteScreenLine(int x1, int y1, int x2, int y2, int thickness, const Writer& out) {
  const int dx = x2 - x1;
  const int dy = y2 - y1;
  if ((dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy)) {
    if (dx < 0) {
      std::swap(x1, x2);
      std::swap(y1, y2);
    }
    const int rise = y2 - y1;
    line_detail::ScreenFlat(x1, y1, x2 - x1, rise < 0 ? -rise : rise, rise < 0 ? -1 : 1, thickness,
                            out);
  } else {
    if (dy < 0) {
      std::swap(x1, x2);
      std::swap(y1, y2);
    }
    const int run = x2 - x1;
    line_detail::ScreenSteep(x1, y1, run < 0 ? -run : run, y2 - y1, run < 0 ? -1 : 1, thickness,
                             out);
  }
}

// The same spans appended to a list.
void AppendLineSpans(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                     int thickness, RowWindow rows, std::vector<Span>& spans);

}  // namespace graphics
