#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "app/graphics/graphics.h"
#include "app/graphics/raster.h"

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

// The same spans appended to a list.
void AppendLineSpans(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                     int thickness, RowWindow rows, std::vector<Span>& spans);

}  // namespace graphics
