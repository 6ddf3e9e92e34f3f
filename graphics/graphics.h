#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "graphics/raster.h"
#include "platform/display.h"
#include "platform/vga.h"

namespace graphics {

// Driver, mode and font numbers of the graphics library.
inline constexpr int kDetect = 0;
inline constexpr int kVga = 9;
inline constexpr int kVgaHi = 2;  // 640 x 480, 16 colours

inline constexpr int kGrOk = 0;
inline constexpr int kGrNotDetected = -2;
inline constexpr int kGrFileNotFound = -3;  // a driver that is not registered
inline constexpr int kGrInvalidDriver = -4;
inline constexpr int kGrInvalidMode = -10;
inline constexpr int kGrError = -11;  // a setting out of range; nothing changed
inline constexpr int kGrInvalidFont = -13;

enum class BuiltinDriver { EgaVga };

enum Font : int {
  kDefaultFont = 0,    // 8 x 8 bitmap
  kTriplexFont = 1,    // TRIP
  kSmallFont = 2,      // LITT
  kSansSerifFont = 3,  // SANS
  kGothicFont = 4,     // GOTH
};

inline constexpr int kHorizDir = 0;
inline constexpr int kUserCharSize = 0;

enum class WriteMode : int { Copy = 0, Xor = 1 };
enum class Clip { Off, On };
enum class PutOp : int { Copy = 0, Xor = 1, Or = 2, And = 3, Not = 4 };

// Fill styles as the library numbers them.
enum FillStyle : int {
  kEmptyFill = 0,
  kSolidFill = 1,
  kLineFill = 2,
  kLtSlashFill = 3,
  kSlashFill = 4,
  kBkSlashFill = 5,
  kLtBkSlashFill = 6,
  kHatchFill = 7,
  kXHatchFill = 8,
  kInterleaveFill = 9,
  kWideDotFill = 10,
  kCloseDotFill = 11,
};

inline constexpr int kSolidLine = 0;
inline constexpr int kNormWidth = 1;
inline constexpr int kThickWidth = 3;

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// The graphics library: every drawing operation of the program, on the VGA
// in mode 12h. Coordinates are relative to the viewport's origin; drawing is
// clipped at the viewport when clipping is on. Colours are palette indexes.
class Graphics {
 public:
  Graphics(platform::Vga& vga, platform::Display& display);

  // Set-up.
  int registerbgidriver(BuiltinDriver driver);
  int registerbgifont(Font font);
  void detectgraph(int& driver, int& mode);
  void initgraph(int& driver, int& mode, std::string_view path);
  int graphresult();
  void closegraph();

  // State.
  void setviewport(int x1, int y1, int x2, int y2, Clip clip);
  void setcolor(int colour);
  int getcolor() const { return colour_; }
  void setwritemode(WriteMode mode) { write_mode_ = mode; }
  WriteMode getwritemode() const { return write_mode_; }
  struct ViewportSettings {
    int left, top, right, bottom;
    Clip clip;
  };
  ViewportSettings getviewsettings() const {
    return {viewport_.left, viewport_.top, viewport_.right, viewport_.bottom, viewport_.clip};
  }
  void setlinestyle(int style, unsigned pattern, int thickness);
  void setfillstyle(int pattern, int colour);

  // Drawing.
  void putpixel(int x, int y, int colour);
  int getpixel(int x, int y) const;
  void line(int x1, int y1, int x2, int y2);
  void moveto(int x, int y);
  void lineto(int x, int y);
  int getx() const { return cursor_x_; }
  int gety() const { return cursor_y_; }
  void rectangle(int left, int top, int right, int bottom);
  void bar(int left, int top, int right, int bottom);
  void ellipse(int x, int y, int start_angle, int end_angle, int x_radius, int y_radius);
  void fillellipse(int x, int y, int x_radius, int y_radius);
  void drawpoly(std::span<const Point> points);
  void fillpoly(std::span<const Point> points);
  void floodfill(int x, int y, int border);

  // Images: two 16-bit little-endian words width - 1 and height - 1, then
  // each row's four bit planes (plane 0 first, bit 7 the leftmost pixel),
  // ((width + 7) / 8) bytes each, then two bytes of 0. imagesize gives that
  // total, or 0 when it would be 65536 or more.
  unsigned imagesize(int x1, int y1, int x2, int y2) const;
  void getimage(int left, int top, int right, int bottom, std::uint8_t* image) const;
  // putimage draws no more rows than the image it is handed holds, whatever
  // its header says.
  void putimage(int left, int top, std::span<const std::uint8_t> image, PutOp op);

  // Text, in code page 437.
  void settextstyle(int font, int direction, int size);
  void setusercharsize(int mult_x, int div_x, int mult_y, int div_y);
  int textwidth(std::string_view text) const;
  int textheight(std::string_view text) const;
  void outtextxy(int x, int y, std::string_view text);

  platform::Vga& vga() { return vga_; }

 private:
  struct Viewport {
    int left = 0, top = 0, right = platform::kScreenWidth - 1, bottom = platform::kScreenHeight - 1;
    Clip clip = Clip::On;
  };
  struct TextStyle {
    int font = kDefaultFont;
    int direction = kHorizDir;
    int size = 1;
    int mult_x = 1, div_x = 1, mult_y = 1, div_y = 1;
  };

  // The clip rectangle in screen coordinates, edges inclusive: the viewport
  // when clipping is on, else the screen.
  struct ClipRect {
    int left = 0, top = 0, right = platform::kScreenWidth - 1, bottom = platform::kScreenHeight - 1;
  };
  // The choke point through which every drawing operation writes video
  // memory (choke_points.h).
  friend class SpanWriter;

  // Viewport rows that lie inside the clip rectangle.
  RowWindow VisibleRows() const;
  // The current fill pattern in the fill colour for viewport row y.
  SpanInk FillInk(std::int64_t y) const;
  // Writes an outline in the current colour: inverted, each pixel once, in
  // XOR write mode with WriteMode::Xor; else copied.
  void WriteOutline(std::vector<Span>& spans, WriteMode mode);
  // The spans of a closed (or open) chain of lines with the current thickness.
  enum class Chain { Open, Closed };
  void AppendChain(std::span<const Point> points, Chain chain, std::vector<Span>& spans) const;

  platform::Vga& vga_;
  platform::Display& display_;
  unsigned registered_fonts_ = 0;  // bit n: font n registered
  ClipRect clip_;
  std::vector<Span> spans_;  // scratch for the shape being drawn
  int result_ = kGrOk;
  bool driver_registered_ = false;
  Viewport viewport_;
  int colour_ = 15;
  WriteMode write_mode_ = WriteMode::Copy;
  int thickness_ = kNormWidth;
  int fill_style_ = kSolidFill;
  int fill_colour_ = 15;
  int cursor_x_ = 0;
  int cursor_y_ = 0;
  TextStyle text_;
};

}  // namespace graphics
