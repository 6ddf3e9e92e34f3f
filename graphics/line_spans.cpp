// Lines as span lists, for outlines made of several lines.
#include "graphics/line_spans.h"

namespace graphics {

void AppendLineSpans(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                     int thickness, RowWindow rows, std::vector<Span>& spans) {
  ForEachLineSpan(x1, y1, x2, y2, thickness, rows,
                  [&spans](std::int64_t y, std::int64_t from, std::int64_t to) {
                    spans.push_back({y, from, to});
                  });
}

}  // namespace graphics
