// Many lines decoded in one go (PcxDecodeLines) on the edges of the way the
// AVX-512 path takes lines of 64 bytes and more: a chunk's one-byte steps
// placed in bulk and its runs fixed up after them, the lines cut out of one
// stream of bytes. Every path against a step-by-step model of the rows, the
// lines that came whole and the bytes left after the last line.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "pcx/byte_stream.h"
#include "pcx/reader.h"
#include "platform/simd_path.h"
#include "tests/pcx/pcx_fixture.h"

namespace {

using pcx_testing::Bytes;
using platform::SimdPath;

constexpr std::size_t kGuard = 64;
constexpr std::uint8_t kUnwritten = 0xEE;

// What the lines left behind: the rows (each with a guard after it; every
// third row is not stored), the lines that came whole, the next bytes.
struct RowsResult {
  std::vector<Bytes> rows;
  std::size_t whole = 0;
  Bytes after;
  bool operator==(const RowsResult&) const = default;
};

// One step at a time: each line until it has `count` bytes (its last run
// may go past and is cut), no more than `width` of them into its row.
RowsResult ModelRows(const Bytes& file, std::size_t lines, std::size_t width, std::size_t count) {
  RowsResult result;
  result.rows.assign(lines, Bytes(width + kGuard, kUnwritten));
  std::size_t at = 0;
  for (std::size_t i = 0; i < lines; ++i) {
    Bytes line;
    bool came_short = false;
    while (line.size() < count) {
      if (at == file.size()) {
        came_short = true;
        break;
      }
      std::uint8_t c = file[at++];
      std::size_t length = 1;
      if (c >= 192) {
        if (at == file.size()) {
          came_short = true;
          break;
        }
        length = c - 192u;
        c = file[at++];
      }
      line.insert(line.end(), length, c);
    }
    if (i % 3 != 2) std::copy_n(line.begin(), std::min(line.size(), width), result.rows[i].begin());
    if (came_short) break;
    ++result.whole;
  }
  for (int k = 0; k < 3; ++k, ++at) result.after.push_back(at < file.size() ? file[at] : 0);
  return result;
}

RowsResult PathRows(const Bytes& file, std::size_t lines, std::size_t width, std::size_t count,
                    SimdPath path) {
  pcx::MemorySource source(file);
  pcx::PcxReader reader(source, path);
  RowsResult result;
  result.rows.assign(lines, Bytes(width + kGuard, kUnwritten));
  std::vector<std::uint8_t*> rows;
  for (std::size_t i = 0; i < lines; ++i)
    rows.push_back(i % 3 == 2 ? nullptr : result.rows[i].data());
  result.whole = reader.PcxDecodeLines(rows, width, count);
  for (int k = 0; k < 3; ++k) result.after.push_back(reader.PcxGetByte());
  return result;
}

// A line in greedy runs of up to 63; a run of two or more, or a lone byte of
// 192 or more, as 192 + length and the byte.
void Encode(const Bytes& line, Bytes& out) {
  for (std::size_t d = 0; d < line.size();) {
    std::size_t r = 1;
    while (d + r < line.size() && r < 63 && line[d + r] == line[d]) ++r;
    if (r > 1 || line[d] >= 192) out.push_back(static_cast<std::uint8_t>(192 + r));
    out.push_back(line[d]);
    d += r;
  }
}

// Lines of `count` bytes, each byte from `byte` (line, place, a random
// number), encoded as the writer does: no run crosses a line end.
template <typename ByteOf>
Bytes EncodedLines(std::size_t count, std::size_t lines, ByteOf byte) {
  std::mt19937 random(static_cast<std::uint32_t>(count));
  Bytes file;
  for (std::size_t y = 0; y < lines; ++y) {
    Bytes line(count);
    for (std::size_t i = 0; i < count; ++i) line[i] = byte(y, i, random());
    Encode(line, file);
  }
  return file;
}

// Files for lines of `count` bytes, each stressing one edge.
struct StreamEdge {
  const char* name;
  Bytes (*file)(std::size_t count);
};

const StreamEdge kStreamEdges[] = {
    // Lone bytes and short runs, so that counts and values fall on every
    // place of a chunk and of a block, a count last in a chunk among them.
    {"lone bytes and short runs at every place",
     [](std::size_t count) {
       std::uint8_t value = 0;
       return EncodedLines(count, 70, [&](std::size_t, std::size_t, std::uint32_t r) {
         if (r % 5 == 0) value = static_cast<std::uint8_t>(r >> 8);
         return r % 3 == 0 ? value : static_cast<std::uint8_t>(r >> 16);
       });
     }},
    // 32 runs of 63 in one chunk: the most bytes one chunk gives, lines of
    // 252 ending in the middle of it.
    {"runs of 63 back to back",
     [](std::size_t count) {
       return EncodedLines(count, 60, [](std::size_t y, std::size_t i, std::uint32_t) {
         return static_cast<std::uint8_t>((y * 5 + i / 63) % 7 * 30);
       });
     }},
    // A long run and then about a chunk of lone bytes: the packed steps
    // after it moved far on, up to the last lane of a store.
    {"a long run and then many lone bytes",
     [](std::size_t count) {
       return EncodedLines(count, 60, [](std::size_t y, std::size_t i, std::uint32_t) {
         return i % 120 < 60 ? static_cast<std::uint8_t>(y) : static_cast<std::uint8_t>(i % 120);
       });
     }},
    // Counts of 193 among literals: one-byte steps of two file bytes.
    {"lone bytes of 192 and more",
     [](std::size_t count) {
       return EncodedLines(count, 60, [](std::size_t, std::size_t, std::uint32_t r) {
         return static_cast<std::uint8_t>(r % 2 == 0 ? 192 + r / 2 % 64 : r / 2 % 192);
       });
     }},
    // Counts of 192 give no bytes and move the steps after them back, up
    // to 32 of them in a chunk.
    {"counts of 192 among the steps, many in a row",
     [](std::size_t count) {
       const Bytes lines = EncodedLines(count, 60, [](std::size_t, std::size_t, std::uint32_t r) {
         return static_cast<std::uint8_t>(r % 4 == 0 ? 7 : r >> 8 & 0x7F);
       });
       Bytes file;
       std::mt19937 random(3);
       for (std::size_t at = 0; at < lines.size();) {
         const std::uint32_t r = random();
         if (r % 9 == 0)
           for (std::uint32_t n = r / 16 % 40; n > 0; --n) file.insert(file.end(), {192, 0x99});
         const std::size_t step = lines[at] >= 192 ? 2 : 1;
         file.insert(file.end(), lines.begin() + at, lines.begin() + at + step);
         at += step;
       }
       return file;
     }},
    // Steps of no bytes after the 29th line's end, up to the end of the
    // file: a decode of 29 lines takes none of them.
    {"counts of 192 after a line's end",
     [](std::size_t count) {
       Bytes file = EncodedLines(count, 29, [](std::size_t y, std::size_t i, std::uint32_t) {
         return static_cast<std::uint8_t>(i % 9 == 0 ? y : i % 5);
       });
       for (int n = 0; n < 6; ++n) file.insert(file.end(), {192, 0x55});
       return file;
     }},
    // Runs of any length laid down without regard for lines: many go past
    // a line's end and are cut there.
    {"runs across line ends",
     [](std::size_t) {
       std::mt19937 random(5);
       Bytes file;
       while (file.size() < 5000) {
         const std::uint32_t r = random();
         if (r % 4 == 0)
           file.insert(file.end(),
                       {static_cast<std::uint8_t>(194 + r / 4 % 62), static_cast<std::uint8_t>(r)});
         else
           file.push_back(static_cast<std::uint8_t>(r >> 8 & 0x7F));
       }
       return file;
     }},
    // Each line ends in a run that ends it exactly, but every fifth goes one
    // to three bytes past.
    {"a line's last run ends it, or goes just past",
     [](std::size_t count) {
       Bytes file;
       for (std::size_t y = 0; y < 60; ++y) {
         for (std::size_t i = 0; i + 10 < count; ++i)
           file.push_back(static_cast<std::uint8_t>(i % 150));
         file.insert(file.end(), {static_cast<std::uint8_t>(202 + (y % 5 == 4 ? y % 3 + 1 : 0)),
                                  static_cast<std::uint8_t>(y)});
       }
       return file;
     }},
    // Stretches of lone bytes two or three lines long, each ended by a run
    // that mostly crosses a line's end: more than one line ends between
    // two runs.
    {"lines of lone bytes, then a run across a line's end",
     [](std::size_t count) {
       std::mt19937 random(11);
       Bytes file;
       while (file.size() < 6000) {
         const std::uint32_t r = random();
         for (std::size_t n = 2 * count + r % count; n > 0; --n)
           file.push_back(static_cast<std::uint8_t>(n % 191));
         file.insert(file.end(),
                     {static_cast<std::uint8_t>(194 + r / 256 % 62), static_cast<std::uint8_t>(r)});
       }
       return file;
     }},
    // Two blocks' worth of steps of no bytes in the middle of a line: many
    // chunks that put nothing into the stream.
    {"blocks of counts of 192",
     [](std::size_t count) {
       Bytes file = EncodedLines(count, 5, [](std::size_t y, std::size_t i, std::uint32_t) {
         return static_cast<std::uint8_t>(i % 7 == 0 ? y : i % 100);
       });
       for (std::size_t i = 0; i < count; ++i) {
         if (i == 10)
           for (int n = 0; n < 1100; ++n) file.insert(file.end(), {192, 0x66});
         file.push_back(static_cast<std::uint8_t>(i % 150));
       }
       return file;
     }},
    // A run whose count byte is the last of a 1024-byte block, its value
    // the first of the next.
    {"a count byte ends a block",
     [](std::size_t) {
       Bytes file;
       for (std::size_t block = 1; block <= 4; ++block) {
         while (file.size() < block * pcx::kPcxBufferBytes - 1)
           file.push_back(static_cast<std::uint8_t>(file.size() % 150));
         file.insert(file.end(), {static_cast<std::uint8_t>(200 + block), 0xAB});
       }
       return file;
     }},
};

struct PathCase {
  const char* name;
  SimdPath path;
};

class ManyLinesTest : public testing::TestWithParam<PathCase> {
 protected:
  void SetUp() override {
    if (!platform::SimdPathAvailable(GetParam().path)) GTEST_SKIP() << "not on this processor";
  }
};

TEST_P(ManyLinesTest, LinesAtTheStreamsEdgesDecodeAsTheModel) {
  for (const StreamEdge& edge : kStreamEdges) {
    // Lines just too short for the stream, the shortest it takes, a
    // 640-pixel picture's, around two registers' worth and the longest.
    for (const std::size_t count : {63u, 64u, 65u, 80u, 127u, 128u, 129u, 200u, 252u, 256u}) {
      const Bytes file = edge.file(count);
      for (const std::size_t width : {count, std::size_t{80}, std::size_t{10}}) {
        // Fewer lines than the file holds (the last ends inside a chunk),
        // and more (the file ends inside a line).
        for (const std::size_t lines : {std::size_t{7}, std::size_t{29}, std::size_t{2000}}) {
          ASSERT_EQ(PathRows(file, lines, width, count, GetParam().path),
                    ModelRows(file, lines, width, count))
              << edge.name << ", " << count << " bytes a line into rows of " << width << ", "
              << lines << " lines";
        }
      }
    }
  }
}

// Cut at every length around the ends of the first blocks: inside a run's
// bytes, right after a count byte, on a line's end.
TEST_P(ManyLinesTest, FilesCutAtEveryLengthDecodeAsTheModel) {
  for (const StreamEdge& edge : {kStreamEdges[0], kStreamEdges[4], kStreamEdges[6]}) {
    const Bytes whole = edge.file(80);
    for (std::size_t size = 960; size < 1100 && size <= whole.size(); ++size) {
      const Bytes file(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
      ASSERT_EQ(PathRows(file, 2000, 80, 80, GetParam().path), ModelRows(file, 2000, 80, 80))
          << edge.name << ", cut at " << size;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Paths, ManyLinesTest,
                         testing::Values(PathCase{"Fastest", SimdPath::kFastest},
                                         PathCase{"Avx512", SimdPath::kAvx512},
                                         PathCase{"Ssse3", SimdPath::kSsse3},
                                         PathCase{"Portable", SimdPath::kPortable}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
