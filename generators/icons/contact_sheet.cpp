#include "generators/icons/contact_sheet.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "generators/icons/tiny_font.h"

namespace assets {

namespace {

struct Rgb {
  std::uint8_t r, g, b;
};

// The default VGA colours of the sixteen palette indexes.
constexpr Rgb kVgaColours[16] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};
constexpr Rgb kPaper = {0xE8, 0xE4, 0xD8};
constexpr Rgb kInk = {0x20, 0x20, 0x20};
constexpr Rgb kHeading = {0x00, 0x40, 0x80};

constexpr int kZoom = 4;
constexpr int kMargin = 16;
constexpr int kSheetWidth = 1760;
constexpr int kTextScale = 2;
constexpr int kLineHeight = (kTinyFontHeight + 2) * kTextScale;

class RgbCanvas {
 public:
  RgbCanvas(int width, int height)
      : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, kPaper) {}

  int height() const { return height_; }

  void Set(int x, int y, Rgb c) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_) pixels_[y * width_ + x] = c;
  }
  void Fill(int x, int y, int w, int h, Rgb c) {
    for (int j = 0; j < h; ++j) {
      for (int i = 0; i < w; ++i) Set(x + i, y + j, c);
    }
  }
  void Frame(int x, int y, int w, int h, int t, Rgb c) {
    Fill(x, y, w, t, c);
    Fill(x, y + h - t, w, t, c);
    Fill(x, y, t, h, c);
    Fill(x + w - t, y, t, h, c);
  }
  void Put(const Picture& picture, int x, int y, int zoom) {
    for (int j = 0; j < picture.height; ++j) {
      for (int i = 0; i < picture.width; ++i) {
        Fill(x + i * zoom, y + j * zoom, zoom, zoom, kVgaColours[picture.At(i, j) & 15]);
      }
    }
  }
  // Returns the x after the text.
  int Text(int x, int y, std::string_view text, Rgb c, int scale = kTextScale) {
    for (char ch : text) {
      for (int row = 0; row < kTinyFontHeight; ++row) {
        const int bits = TinyFontRow(ch, row);
        for (int col = 0; col < kTinyFontWidth; ++col) {
          if ((bits >> (kTinyFontWidth - 1 - col)) & 1) {
            Fill(x + col * scale, y + row * scale, scale, scale, c);
          }
        }
      }
      x += (kTinyFontWidth + 1) * scale;
    }
    return x;
  }

  std::vector<std::uint8_t> Ppm() const {
    const std::string header =
        "P6\n" + std::to_string(width_) + " " + std::to_string(height_) + "\n255\n";
    std::vector<std::uint8_t> out(header.begin(), header.end());
    for (const Rgb& p : pixels_) {
      out.push_back(p.r);
      out.push_back(p.g);
      out.push_back(p.b);
    }
    return out;
  }

 private:
  int width_;
  int height_;
  std::vector<Rgb> pixels_;
};

int TextWidth(std::string_view text, int scale = kTextScale) {
  return static_cast<int>(text.size()) * (kTinyFontWidth + 1) * scale;
}

// Breaks a title into lines of at most max_chars, at spaces where it can.
std::vector<std::string> Wrap(std::string_view text, std::size_t max_chars) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    std::string word(text.substr(start, end - start));
    start = end + 1;
    if (!line.empty() && line.size() + 1 + word.size() > max_chars) {
      lines.push_back(line);
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
    while (line.size() > max_chars) {
      lines.push_back(line.substr(0, max_chars));
      line = line.substr(max_chars);
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

int Heading(RgbCanvas& canvas, int y, std::string_view text) {
  canvas.Fill(kMargin, y, kSheetWidth - 2 * kMargin, 2, kHeading);
  canvas.Text(kMargin, y + 8, text, kHeading, 3);
  return y + 8 + kTinyFontHeight * 3 + 12;
}

// The option dialogs' rows: caller, first icon and the choices of each row.
struct DialogRows {
  const char* caller;
  int first_icon;
  int rows[4];
  const char* row_names[4];
};

constexpr DialogRows kDialogs[] = {
    {"CUADROS", 1, {7, 2, 0, 0}, {"fill", "shape", nullptr, nullptr}},
    {"LAPIZ", 10, {5, 9, 2, 0}, {"brush", "size", "colour", nullptr}},
    {"CIRCULOS", 26, {4, 0, 0, 0}, {"shape", nullptr, nullptr, nullptr}},
    {"TEXTOS", 30, {4, 2, 2, 0}, {"font", "outline", "underline", nullptr}},
    {"RECORTES", 38, {3, 5, 0, 0}, {"mode", "paste", nullptr, nullptr}},
    {"EFECTOS", 46, {8, 0, 0, 0}, {"effect", nullptr, nullptr, nullptr}},
    {"GRISES", 54, {3, 0, 0, 0}, {"greys", nullptr, nullptr, nullptr}},
    {"POLIGONOS", 57, {2, 0, 0, 0}, {"fill", nullptr, nullptr, nullptr}},
    {"IMPRIMIR", 59, {2, 2, 2, 2}, {"area", "polarity", "size", "turn"}},
};

constexpr int kOptionPitch = 19 * kZoom + 8;
constexpr int kRowLabelWidth = 80;

int DialogHeight(const DialogRows& dialog) {
  int rows = 0;
  while (rows < 4 && dialog.rows[rows] > 0) ++rows;
  return kLineHeight + 8 + rows * (19 * kZoom + 8 + kLineHeight) + 8;
}

// Draws one dialog's icons on white, as the options dialog shows them, with
// the cyan mark around each row's first choice.
void DrawDialog(RgbCanvas& canvas, const IconSheet& sheet, const DialogRows& dialog, int x, int y) {
  const std::string title =
      std::string(dialog.caller) + "  (" + std::to_string(dialog.first_icon) + "-";
  int n = dialog.first_icon;
  int rows = 0;
  int widest = 0;
  while (rows < 4 && dialog.rows[rows] > 0) widest = std::max(widest, dialog.rows[rows++]);
  int last = dialog.first_icon - 1;
  for (int r = 0; r < rows; ++r) last += dialog.rows[r];
  canvas.Text(x, y, title + std::to_string(last) + ")", kInk);
  y += kLineHeight + 4;
  const int box_w = kRowLabelWidth + widest * kOptionPitch + 8;
  canvas.Fill(x, y, box_w, DialogHeight(dialog) - kLineHeight - 8, kVgaColours[15]);
  canvas.Frame(x, y, box_w, DialogHeight(dialog) - kLineHeight - 8, 2, kVgaColours[14]);
  y += 8;
  for (int r = 0; r < rows; ++r) {
    canvas.Text(x + 6, y + 19 * kZoom / 2 - 5, dialog.row_names[r], kInk);
    for (int j = 0; j < dialog.rows[r]; ++j, ++n) {
      const int ix = x + kRowLabelWidth + j * kOptionPitch;
      if (j == 0)
        canvas.Frame(ix - kZoom, y - kZoom, 21 * kZoom, 21 * kZoom, kZoom, kVgaColours[3]);
      canvas.Put(sheet.options[n - 1].picture, ix, y, kZoom);
      const std::string number = std::to_string(n);
      canvas.Text(ix + (19 * kZoom - TextWidth(number)) / 2, y + 19 * kZoom + 6, number, kInk);
    }
    y += 19 * kZoom + 8 + kLineHeight;
  }
}

// A 640 x 180 picture of the control panel with the sheet's pictures in
// their places; labels and patterns are only hinted at.
Picture MockPanel(const IconSheet& sheet) {
  constexpr int kTop = 300;
  Picture panel(640, 180, 2);
  auto fill = [&](int x1, int y1, int x2, int y2, std::uint8_t c) {
    for (int y = y1; y <= y2; ++y) {
      for (int x = x1; x <= x2; ++x) panel.Set(x, y - kTop, c);
    }
  };
  auto rect = [&](int x1, int y1, int x2, int y2, std::uint8_t c) {
    fill(x1, y1, x2, y1, c);
    fill(x1, y2, x2, y2, c);
    fill(x1, y1, x1, y2, c);
    fill(x2, y1, x2, y2, c);
  };
  auto box = [&](int x1, int y1, int x2, int y2, std::uint8_t c) {
    rect(x1, y1, x2, y2, 0);
    fill(x1 + 1, y1 + 1, x2 - 1, y2 - 1, c);
  };
  auto put = [&](const Picture& p, int x, int y) {
    for (int j = 0; j < p.height; ++j) {
      for (int i = 0; i < p.width; ++i) panel.Set(x + i, y - kTop + j, p.At(i, j));
    }
  };
  auto label = [&](int x, int y, std::string_view text) {
    for (char ch : text) {
      for (int row = 0; row < kTinyFontHeight; ++row) {
        const int bits = TinyFontRow(ch, row);
        for (int col = 0; col < kTinyFontWidth; ++col) {
          if ((bits >> (kTinyFontWidth - 1 - col)) & 1) panel.Set(x + col, y - kTop + row, 0);
        }
      }
      x += kTinyFontWidth + 1;
    }
  };

  rect(0, 300, 639, 479, 0);
  rect(1, 301, 638, 478, 14);
  rect(2, 302, 637, 477, 14);
  rect(3, 303, 636, 476, 0);
  box(15, 315, 300, 335, 15);
  label(21, 321, "SIN.NOMBRE");
  box(15, 345, 100, 365, 14);
  label(21, 351, "LAPIZ");
  box(110, 345, 200, 365, 14);
  box(210, 345, 371, 365, 0);
  for (int i = 0; i < 16; ++i)
    fill(211 + 10 * i, 346, 220 + 10 * i, 364, static_cast<std::uint8_t>(i));
  box(340, 375, 360, 395, 15);
  fill(344, 377, 344, 393, 0);
  fill(353, 377, 355, 393, 0);
  box(210, 375, 331, 395, 15);
  for (int i = 0; i < 12; ++i) {
    for (int y = 376; y <= 394; ++y) {
      for (int x = 211 + 10 * i; x <= 220 + 10 * i; ++x) {
        if (i == 1 || (i > 1 && (x + y * (i % 3 + 1)) % (i % 4 + 2) == 0)) {
          panel.Set(x, y - kTop, 15);
        } else if (i > 0) {
          panel.Set(x, y - kTop, 0);
        }
      }
    }
  }
  box(480, 320, 630, 470, 0);

  struct Button {
    int x, y, icon;
  };
  constexpr Button kButtons[] = {
      {15, 370, 11},  {45, 370, 12},  {75, 370, 17},  {110, 370, 13}, {15, 410, 3},
      {45, 410, 4},   {75, 410, 2},   {105, 410, 5},  {135, 410, 7},  {165, 410, 6},
      {195, 410, 15}, {225, 410, 16}, {15, 440, 1},   {45, 440, 10},  {75, 440, 8},
      {105, 440, 9},  {135, 440, 19}, {165, 440, 14}, {195, 440, 18},
  };
  for (const Button& b : kButtons) {
    put(sheet.tools[b.icon - 1].picture, b.x + 1, b.y + 1);
    rect(b.x, b.y, b.x + 30, b.y + 30, 0);
  }

  box(390, 360, 410, 405, 15);
  fill(390, 375, 410, 375, 0);
  fill(390, 390, 410, 390, 0);
  put(sheet.arrows[0].picture, 395, 363);
  put(sheet.arrows[4].picture, 395, 393);
  fill(391, 376, 409, 389, 15);
  fill(391, 376, 409, 385, 9);

  box(420, 360, 466, 405, 15);
  fill(420, 375, 466, 375, 0);
  fill(420, 390, 466, 390, 0);
  fill(435, 360, 435, 405, 0);
  fill(450, 360, 450, 405, 0);
  constexpr int kArrowPlaces[8][2] = {{438, 363}, {453, 363}, {453, 378}, {453, 393},
                                      {438, 393}, {423, 393}, {423, 378}, {423, 363}};
  for (int i = 0; i < 8; ++i) put(sheet.arrows[i].picture, kArrowPlaces[i][0], kArrowPlaces[i][1]);

  rect(439, 315, 461, 350, 0);
  fill(440, 316, 449, 330, 15);
  fill(451, 316, 460, 330, 0);
  fill(450, 316, 450, 330, 8);
  fill(440, 331, 460, 331, 8);
  fill(440, 332, 460, 349, 0);
  rect(419, 315, 436, 335, 0);
  fill(420, 316, 435, 334, 15);
  fill(428, 318, 428, 332, 0);

  put(sheet.name_plate, 267, 412);
  return panel;
}

}  // namespace

std::vector<std::uint8_t> DrawContactSheet(const IconSheet& sheet) {
  constexpr int kToolCell = 29 * kZoom + 20;
  constexpr int kToolsPerRow = 12;
  constexpr int kToolTitleChars = (kToolCell - 4) / ((kTinyFontWidth + 1) * kTextScale);

  // Height: headings, tools, dialogs in two columns, arrows, plate, panel.
  const int tool_rows = (static_cast<int>(sheet.tools.size()) + kToolsPerRow - 1) / kToolsPerRow;
  const int tool_block = tool_rows * (29 * kZoom + 8 + 4 * kLineHeight);
  int column_height[2] = {0, 0};
  for (const DialogRows& dialog : kDialogs) {
    const int c = column_height[0] <= column_height[1] ? 0 : 1;
    column_height[c] += DialogHeight(dialog) + 16;
  }
  const int dialog_block = std::max(column_height[0], column_height[1]);
  const int arrow_block = 9 * kZoom * 2 + 12 + kLineHeight;
  const int plate_block = 59 * kZoom;
  const int panel_block = 180 * 2;
  const int heading = 8 + kTinyFontHeight * 3 + 12;
  const int height = kMargin + 2 * kLineHeight + 5 * (heading + 16) + tool_block + dialog_block +
                     arrow_block + plate_block + panel_block + kMargin;

  RgbCanvas canvas(kSheetWidth, height);
  int y = kMargin;
  canvas.Text(kMargin, y,
              "ICONOS.PIC   19 TOOL ICONS 29X29, 66 OPTION ICONS 19X19, 8 ARROWS 9X9, "
              "NAME PLATE 196X59.  ZOOM 4.",
              kInk);
  y += 2 * kLineHeight;

  y = Heading(canvas, y, "TOOL ICONS (PANEL BUTTONS)");
  for (std::size_t i = 0; i < sheet.tools.size(); ++i) {
    const int col = static_cast<int>(i) % kToolsPerRow;
    const int row = static_cast<int>(i) / kToolsPerRow;
    const int x = kMargin + col * (kToolCell + 8);
    const int top = y + row * (29 * kZoom + 8 + 4 * kLineHeight);
    canvas.Frame(x - kZoom, top - kZoom, 31 * kZoom, 31 * kZoom, kZoom, kVgaColours[0]);
    canvas.Put(sheet.tools[i].picture, x, top, kZoom);
    int ty = top + 30 * kZoom + 4;
    std::vector<std::string> lines =
        Wrap(std::to_string(i + 1) + " " + sheet.tools[i].title, kToolTitleChars);
    for (std::size_t l = 0; l < lines.size() && l < 3; ++l, ty += kLineHeight) {
      canvas.Text(x, ty, lines[l], kInk);
    }
  }
  y += tool_block + 16;

  y = Heading(canvas, y, "OPTION ICONS, AS THE OPTIONS DIALOG SHOWS THEM");
  {
    int column_y[2] = {y, y};
    for (const DialogRows& dialog : kDialogs) {
      const int c = column_y[0] - y <= column_y[1] - y ? 0 : 1;
      DrawDialog(canvas, sheet, dialog, kMargin + c * (kSheetWidth / 2), column_y[c]);
      column_y[c] += DialogHeight(dialog) + 16;
    }
    y += dialog_block + 16;
  }

  y = Heading(canvas, y, "ARROW ICONS (CLOCKWISE FROM UP)");
  for (std::size_t i = 0; i < sheet.arrows.size(); ++i) {
    const int x = kMargin + static_cast<int>(i) * (9 * kZoom * 2 + 40);
    canvas.Put(sheet.arrows[i].picture, x, y, kZoom * 2);
    canvas.Text(x, y + 9 * kZoom * 2 + 6, std::to_string(i + 1) + " " + sheet.arrows[i].title,
                kInk);
  }
  y += arrow_block + 16;

  y = Heading(canvas, y, "NAME PLATE");
  canvas.Put(sheet.name_plate, kMargin, y, kZoom);
  y += plate_block + 16;

  y = Heading(canvas, y, "CONTROL PANEL MOCK (ZOOM 2)");
  canvas.Put(MockPanel(sheet), kMargin, y, 2);
  return canvas.Ppm();
}

}  // namespace assets
