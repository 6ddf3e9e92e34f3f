// Every kind of broken or hostile file that has crashed, hung or overrun
// other PCX readers, as one table: each is refused as a wrong format, or
// decoded within bounds, and no byte outside the planes is ever written.
#include <gtest/gtest.h>

#include <functional>

#include "pcx/header.h"
#include "tests/pcx/pcx_fixture.h"

namespace {

using pcx::PcxHeaderFault;
using pcx::PcxOutcome;
using pcx_testing::Bytes;
using pcx_testing::Picture;

// Must differ from kData, so that a pixel byte the decode stored can be told from one it left
// alone.
constexpr std::uint8_t kBefore = 0xA5;  // the planes before the load
// Being below 192, a lone byte of it stands for itself in the run-length code: a line of one byte
// is just the file byte 0x3C, with no count before it.
constexpr std::uint8_t kData = 0x3C;    // every pixel byte of the files

// The sizes end up in the header as last coordinates, one less than given: a width of 0 makes
// x_max -1, and 641 makes it 640. `change` runs on the finished header, so a case can set fields
// that the three numbers cannot reach. The default is an empty function, which tests false and is
// skipped.
Bytes Header(int width, int height, int bytes_per_line,
             const std::function<void(pcx::PcxHeader&)>& change = {}) {
  pcx::PcxHeader header = pcx::PcxMakeHeader(width, height, bytes_per_line, {});
  if (change) change(header);
  return pcx_testing::HeaderBytes(header);
}

// `lines` lines, each of `length` bytes of kData, cut in runs of 63.
Bytes Lines(int lines, int length) {
  // Encoded once and then repeated, so no run crosses a line end. A length of 80 gives 255, 0x3C,
  // 209, 0x3C: runs of 63 and 17.
  const Bytes line = pcx_testing::EncodeLine(Bytes(static_cast<std::size_t>(length), kData));
  Bytes all;
  for (int i = 0; i < lines; ++i) all.insert(all.end(), line.begin(), line.end());
  return all;
}

// A line of two full runs: 126 bytes, far more than any line of ours.
Bytes LongRuns(int lines) {
  // 255 is a count of 63. On a line of 80 bytes the first run stops 17 short and the second goes
  // 46 past the end.
  Bytes all;
  for (int i = 0; i < lines; ++i) all.insert(all.end(), {255, kData, 255, kData});
  return all;
}

Bytes Join(Bytes first, const Bytes& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// Plane rows and byte columns, inclusive, that a load may change.
struct Bytes2d {
  int first_row = 0;
  // A last row before the first makes the default region empty, since no row is both at least 0
  // and at most -1.
  int last_row = -1;
  int first_column = 0;
  int last_column = 79;
};
constexpr Bytes2d kNothing{};
constexpr Bytes2d Rows(int first, int last, int first_column = 0, int last_column = 79) {
  return {first, last, first_column, last_column};
}

// The members from may_change on may be left out of a case: it then allows no change and loads at
// the top left corner. x1 and y1 are in pixels while may_change counts byte columns, eight pixels
// each. `file` is a function, so the bytes are built when the test runs and not while the table is
// set up.
struct HostileCase {
  const char* name;
  std::function<Bytes()> file;
  PcxHeaderFault fault;
  PcxOutcome outcome;
  Bytes2d may_change = kNothing;
  int x1 = 0;
  int y1 = 0;
};

class HostileFileTest : public testing::TestWithParam<HostileCase> {};

TEST_P(HostileFileTest, IsRefusedOrDecodedWithinBounds) {
  const HostileCase& c = GetParam();
  Picture picture(kBefore);
  const pcx_testing::LoadResult result = pcx_testing::Load(c.file(), picture, c.x1, c.y1);
  EXPECT_EQ(result.fault, c.fault);
  EXPECT_EQ(result.outcome, c.outcome);
  EXPECT_TRUE(picture.GuardsIntact()) << "a byte beyond a plane was written";

  const Bytes2d& region = c.may_change;
  // The region only says where bytes may change, so a decode that stored nothing at all would pass
  // the loop below. This flag catches that.
  bool changed_inside = false;
  for (int k = 0; k < 4; ++k) {
    for (int row = 0; row < 480; ++row) {
      for (int column = 0; column < 80; ++column) {
        const std::uint8_t byte = picture.Plane(k)[row * 80 + column];
        const bool inside = row >= region.first_row && row <= region.last_row &&
                            column >= region.first_column && column <= region.last_column;
        if (inside) {
          changed_inside |= byte != kBefore;
        } else {
          // An ASSERT, so that the first stray byte ends the test instead of up to 153,600 of them
          // being reported.
          ASSERT_EQ(byte, kBefore) << "plane " << k << " row " << row << " byte " << column;
        }
      }
    }
  }
  // False for kNothing (0 <= -1), whose cases must leave the planes as they were. For the others
  // one changed byte is enough, since a file may end partway through its last row.
  if (region.first_row <= region.last_row) {
    EXPECT_TRUE(changed_inside) << "the decode stored nothing";
  }
}

// A picture row takes four encoded lines, one a plane, so 480 rows need Lines(1920, ...) and 10
// rows need 40. Where a picture is placed, its region follows from x1 and y1: with x1 = 96, y1 =
// 40 and 14 bytes per line, the columns are 96 / 8 = 12 up to 12 + 14 - 1 = 25 and the rows 40 to
// 49. A width of 100 needs 13 bytes, so 12 is refused and 14 is taken.
const HostileCase kHostileFiles[] = {
    // Files too short to hold a header.
    {"EmptyFile", [] { return Bytes{}; }, PcxHeaderFault::kEndsInHeader, PcxOutcome::kFormatWrong},
    {"OneByte", [] { return Bytes{10}; }, PcxHeaderFault::kEndsInHeader, PcxOutcome::kFormatWrong},
    {"EndsInsideTheHeader",
     [] {
       Bytes header = Header(640, 480, 80);
       // A PCX header is 128 bytes long, so the last 28 are cut off.
       header.resize(100);
       return header;
     },
     PcxHeaderFault::kEndsInHeader, PcxOutcome::kFormatWrong},
    {"NothingButCountBytes192", [] { return Bytes(4096, 192); }, PcxHeaderFault::kSignature,
     PcxOutcome::kFormatWrong},
    // The kind of file.
    {"WrongManufacturer", [] { return Header(8, 8, 1, [](auto& h) { h.manufacturer = 11; }); },
     PcxHeaderFault::kSignature, PcxOutcome::kFormatWrong},
    {"Version3", [] { return Header(8, 8, 1, [](auto& h) { h.version = 3; }); },
     PcxHeaderFault::kSignature, PcxOutcome::kFormatWrong},
    {"NotRunLengthEncoded", [] { return Header(8, 8, 1, [](auto& h) { h.encoding = 0; }); },
     PcxHeaderFault::kSignature, PcxOutcome::kFormatWrong},
    {"EightBitsPerPixel", [] { return Header(8, 8, 8, [](auto& h) { h.bits_per_pixel = 8; }); },
     PcxHeaderFault::kSignature, PcxOutcome::kFormatWrong},
    {"OnePlane", [] { return Header(8, 8, 1, [](auto& h) { h.planes = 1; }); },
     PcxHeaderFault::kPlanes, PcxOutcome::kFormatWrong},
    // Signed size fields.
    {"XmaxMinus1", [] { return Header(0, 8, 1); }, PcxHeaderFault::kSize, PcxOutcome::kFormatWrong},
    {"Xmax8000h", [] { return Header(8, 8, 1, [](auto& h) { h.x_max = -32768; }); },
     PcxHeaderFault::kSize, PcxOutcome::kFormatWrong},
    {"YmaxMinus1", [] { return Header(8, 0, 1); }, PcxHeaderFault::kSize, PcxOutcome::kFormatWrong},
    {"Ymax8000h", [] { return Header(8, 8, 1, [](auto& h) { h.y_max = -32768; }); },
     PcxHeaderFault::kSize, PcxOutcome::kFormatWrong},
    {"Xmax640", [] { return Join(Header(641, 1, 81), Lines(4, 81)); }, PcxHeaderFault::kSize,
     PcxOutcome::kFormatWrong},
    {"Ymax480", [] { return Join(Header(640, 481, 80), Lines(4, 80)); }, PcxHeaderFault::kSize,
     PcxOutcome::kFormatWrong},
    // Width against bytes per line.
    {"BytesPerLine0", [] { return Join(Header(640, 480, 0), Lines(100, 80)); },
     PcxHeaderFault::kBytesPerLine, PcxOutcome::kFormatWrong},
    {"BytesPerLine1ForAWidthOf640", [] { return Join(Header(640, 480, 1), Lines(1920, 1)); },
     PcxHeaderFault::kBytesPerLine, PcxOutcome::kFormatWrong},
    {"BytesPerLineOneShortOfTheWidth", [] { return Join(Header(100, 10, 12), Lines(40, 12)); },
     PcxHeaderFault::kBytesPerLine, PcxOutcome::kFormatWrong},
    {"BytesPerLine255ForAWidthOf640", [] { return Join(Header(640, 480, 255), Lines(1920, 255)); },
     PcxHeaderFault::kNone, PcxOutcome::kOk, Rows(0, 479)},
    {"BytesPerLineOneMoreThanTheWidthNeeds",
     [] { return Join(Header(100, 10, 14), Lines(40, 14)); }, PcxHeaderFault::kNone,
     PcxOutcome::kOk, Rows(40, 49, 12, 25), 96, 40},
    // The whole word counts: its low byte alone (0) would refuse the file.
    {"BytesPerLine256IsAWholeWord", [] { return Join(Header(640, 480, 256), Lines(1920, 256)); },
     PcxHeaderFault::kNone, PcxOutcome::kOk, Rows(0, 479)},
    {"BytesPerLine81ForAWidthOf640", [] { return Join(Header(640, 480, 81), Lines(1920, 81)); },
     PcxHeaderFault::kNone, PcxOutcome::kOk, Rows(0, 479)},
    // Runs that do not fit.
    {"RunsPastTheEndOfEveryLine", [] { return Join(Header(640, 480, 80), LongRuns(1920)); },
     PcxHeaderFault::kNone, PcxOutcome::kOk, Rows(0, 479)},
    {"RunsPastTheEndOfThePlaneOnTheLastRows",
     [] { return Join(Header(320, 200, 40), LongRuns(800)); }, PcxHeaderFault::kNone,
     PcxOutcome::kOk, Rows(280, 479, 40, 79), 320, 280},
    {"TallerThanTheRoomBelowThePlacement",
     [] { return Join(Header(640, 480, 80), Lines(1920, 80)); }, PcxHeaderFault::kNone,
     PcxOutcome::kOk, Rows(100, 479), 0, 100},
    // Files that end too soon.
    {"HeaderAndNoData", [] { return Header(640, 480, 80); }, PcxHeaderFault::kNone,
     PcxOutcome::kDataShort},
    {"ValidHeaderThenOnlyCountBytes192",
     [] { return Join(Header(640, 480, 80), Bytes(4096, 192)); }, PcxHeaderFault::kNone,
     PcxOutcome::kDataShort},
    {"EndsInsideARun", [] { return Join(Join(Header(640, 480, 80), Lines(40, 80)), {0xC5}); },
     PcxHeaderFault::kNone, PcxOutcome::kDataShort, Rows(0, 9)},
    {"EndsInsideALine",
     [] {
       // 40 lines fill rows 0 to 9 in four planes and the 41st starts row 10, which is why that
       // row may change too. The two literals after it begin a line that stays unfinished.
       return Join(Join(Header(640, 480, 80), Lines(41, 80)), {1, 2});
     },
     PcxHeaderFault::kNone, PcxOutcome::kDataShort, Rows(0, 10)},
    // What other programs add or leave out.
    {"TrailingBytesAfterTheLastLine",
     [] { return Join(Join(Header(8, 1, 1), Lines(4, 1)), Bytes(769, 12)); }, PcxHeaderFault::kNone,
     PcxOutcome::kOk, Rows(0, 0, 0, 0)},
    {"XminNotZeroIsIgnored",
     [] { return Join(Header(16, 2, 2, [](auto& h) { h.x_min = 100; }), Lines(8, 2)); },
     PcxHeaderFault::kNone, PcxOutcome::kOk, Rows(0, 1, 0, 1)},
};

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Files, HostileFileTest, testing::ValuesIn(kHostileFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// Each header here has more than one fault, and the one expected shows which check comes first:
// the signature before the size, and the planes before the bytes per line.
TEST(HostileFile, ChecksFollowFileOrder) {
  // A file wrong in every field is refused for the first of them.
  pcx::PcxHeader header = pcx::PcxMakeHeader(0, 0, 0, {});
  header.planes = 1;
  EXPECT_EQ(pcx::PcxCheckHeader(header), PcxHeaderFault::kSize);
  // The sizes and the planes are still wrong from above, so the signature has to win over both.
  header.version = 3;
  EXPECT_EQ(pcx::PcxCheckHeader(header), PcxHeaderFault::kSignature);
  // The sizes must be good this time, or the check would stop at kSize before it reached the
  // planes. The 0 bytes per line is the later fault that must not be reported.
  header = pcx::PcxMakeHeader(8, 8, 0, {});
  header.planes = 1;
  EXPECT_EQ(pcx::PcxCheckHeader(header), PcxHeaderFault::kPlanes);
}

}  // namespace
