/*
 * Draws a single RGB picture showing the whole icon sheet enlarged, with numbers and titles,
 * followed by the control panel. The total height is worked out first because the canvas has a
 * fixed size; the sections are then painted from top to bottom, with a running y moved on by the
 * same block heights. The option icons are grouped into dialogs by the tools' descriptors and the
 * print options, so their numbering follows those and not the sheet. Layout sums and drawing steps
 * must therefore change together.
 */
#include "generators/icons/contact_sheet.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "generators/icons/name_plate.h"
#include "generators/icons/tiny_font.h"
#include "print/print_options.h"
#include "tools/tools.h"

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
// The icons' sizes as the sheet has them.
constexpr int kTool = SpecOf(Section::Tools).width;
constexpr int kOption = SpecOf(Section::Options).width;
constexpr int kArrow = SpecOf(Section::Arrows).width;
// The panel's heading spells out this zoom as text, so change both together.
constexpr int kPanelZoom = 2;
constexpr int kMargin = 16;
constexpr int kSheetWidth = 1760;
constexpr int kTextScale = 2;
constexpr int kLineHeight = (kTinyFontHeight + 2) * kTextScale;

// Pixels are kept row by row and start out as paper. Later drawing covers earlier drawing, so
// backgrounds have to be filled before what lies on them.
class RgbCanvas {
 public:
  RgbCanvas(int width, int height)
      : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, kPaper) {}

  int height() const { return height_; }

  void Set(int x, int y, Rgb c) {
    // Everything drawn passes through here, so whatever falls outside the canvas is dropped
    // silently; a height worked out too small shows up as a cut-off bottom.
    if (x >= 0 && y >= 0 && x < width_ && y < height_) pixels_[y * width_ + x] = c;
  }
  void Fill(int x, int y, int w, int h, Rgb c) {
    for (int j = 0; j < h; ++j) {
      for (int i = 0; i < w; ++i) Set(x + i, y + j, c);
    }
  }
  // The border lies inside the given rectangle, t pixels thick; callers that want a ring around an
  // icon pass a rectangle enlarged by t on each side.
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
          // The leftmost column of a character is the highest of the row's kTinyFontWidth bits.
          if ((bits >> (kTinyFontWidth - 1 - col)) & 1) {
            Fill(x + col * scale, y + row * scale, scale, scale, c);
          }
        }
      }
      x += (kTinyFontWidth + 1) * scale;
    }
    return x;
  }

  RgbImage Image() const {
    RgbImage image{width_, height_, {}};
    image.rgb.reserve(pixels_.size() * 3);
    for (const Rgb& p : pixels_) image.rgb.insert(image.rgb.end(), {p.r, p.g, p.b});
    return image;
  }

 private:
  int width_;
  int height_;
  std::vector<Rgb> pixels_;
};

// Counts the blank column after each character, the last one included, and so matches how far
// RgbCanvas::Text moves x.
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
    // The 1 is the joining space. With max_chars 10, "LINE TOOL" (9) stays on one line, but a
    // following "SET" would make 13 and starts a new one.
    if (!line.empty() && line.size() + 1 + word.size() > max_chars) {
      lines.push_back(line);
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
    // A word longer than a line is cut hard: 25 characters at a limit of 10 give 10, 10 and 5, and
    // the next word may still join the last piece. max_chars must be at least 1, or this loop
    // would not end.
    while (line.size() > max_chars) {
      lines.push_back(line.substr(0, max_chars));
      line = line.substr(max_chars);
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// Draws a rule across the sheet with the title under it and returns the y where the section's
// content starts. The advance is repeated as `heading` in DrawContactSheet.
int Heading(RgbCanvas& canvas, int y, std::string_view text) {
  canvas.Fill(kMargin, y, kSheetWidth - 2 * kMargin, 2, kHeading);
  canvas.Text(kMargin, y + 8, text, kHeading, 3);
  return y + 8 + kTinyFontHeight * 3 + 12;
}

// The option dialogs as the program opens them: each tool's options and the
// print button's, taken from the tools' descriptors and the print options.
struct DialogRows {
  std::string caller;
  // Borrowed from the tool or print descriptor, which has to outlive the drawing.
  const app::OptionIcons* options;
};

std::vector<DialogRows> Dialogs() {
  std::vector<DialogRows> dialogs;
  for (const app::Tool* tool : tools::ToolTable()) {
    // Tools without option rows open no dialog and are left out.
    if (tool->options.icons.rows > 0) dialogs.push_back({tool->label, &tool->options.icons});
  }
  dialogs.push_back({"IMPRIMIR", &print::kPrintOptionIcons});
  return dialogs;
}

constexpr int kOptionPitch = kOption * kZoom + 8;
constexpr int kRowLabelWidth = 80;

// Covers the title line, the box and its padding. DrawDialog takes the box height from this sum,
// and the column layout uses it to place the next dialog, so a change to the row spacing must be
// made in both functions.
int DialogHeight(const DialogRows& dialog) {
  const int rows = dialog.options->rows;
  return kLineHeight + 8 + rows * (kOption * kZoom + 8 + kLineHeight) + 8;
}

// Draws one dialog's icons on white, as the options dialog shows them, with
// the cyan mark around each row's first choice.
void DrawDialog(RgbCanvas& canvas, const IconSheet& sheet, const DialogRows& dialog, int x, int y) {
  const app::OptionIcons& options = *dialog.options;
  const std::string title = dialog.caller + "  (" + std::to_string(options.first_icon) + "-";
  int n = options.first_icon;
  const int rows = options.rows;
  int widest = 0;
  for (int r = 0; r < rows; ++r) widest = std::max<int>(widest, options.counts[r]);
  // Icon numbers run on through the rows, so the last one is the first plus the sum of all counts
  // less one: first 5 with rows of 3 and 2 gives 5-9.
  int last = options.first_icon - 1;
  for (int r = 0; r < rows; ++r) last += options.counts[r];
  canvas.Text(x, y, title + std::to_string(last) + ")", kInk);
  y += kLineHeight + 4;
  const int box_w = kRowLabelWidth + widest * kOptionPitch + 8;
  canvas.Fill(x, y, box_w, DialogHeight(dialog) - kLineHeight - 8, kVgaColours[15]);
  canvas.Frame(x, y, box_w, DialogHeight(dialog) - kLineHeight - 8, 2, kVgaColours[14]);
  y += 8;
  for (int r = 0; r < rows; ++r) {
    canvas.Text(x + 6, y + kOption * kZoom / 2 - 5, "ROW " + std::to_string(r + 1), kInk);
    for (int j = 0; j < options.counts[r]; ++j, ++n) {
      const int ix = x + kRowLabelWidth + j * kOptionPitch;
      // The mark is a ring one icon pixel (kZoom) thick just outside the icon. It takes half of
      // the 8 pixels between icons and so stays clear of the neighbour.
      if (j == 0)
        canvas.Frame(ix - kZoom, y - kZoom, (kOption + 2) * kZoom, (kOption + 2) * kZoom, kZoom,
                     kVgaColours[3]);
      // Icon numbers start at 1 and the vector at 0. The sheet must hold an option for each number
      // the descriptors reach.
      canvas.Put(sheet.options[n - 1].picture, ix, y, kZoom);
      const std::string number = std::to_string(n);
      canvas.Text(ix + (kOption * kZoom - TextWidth(number)) / 2, y + kOption * kZoom + 6, number,
                  kInk);
    }
    y += kOption * kZoom + 8 + kLineHeight;
  }
}

}  // namespace

RgbImage DrawContactSheet(const IconSheet& sheet, const Picture& panel) {
  constexpr int kToolCell = kTool * kZoom + 20;
  constexpr int kToolsPerRow = 12;
  constexpr int kToolTitleChars = (kToolCell - 4) / ((kTinyFontWidth + 1) * kTextScale);

  // Height: headings, tools, dialogs in two columns, arrows, plate, panel.
  const int tool_rows = (static_cast<int>(sheet.tools.size()) + kToolsPerRow - 1) / kToolsPerRow;
  // Each row reserves four text lines under its icons, while at most three title lines are drawn;
  // the fourth is the gap to the next row.
  const int tool_block = tool_rows * (kTool * kZoom + 8 + 4 * kLineHeight);
  int column_height[2] = {0, 0};
  const std::vector<DialogRows> dialogs = Dialogs();
  for (const DialogRows& dialog : dialogs) {
    // Each dialog goes to the shorter column, the left one on a tie. Heights of 300, 200 and 150
    // plus 16 each go left, right, right, giving columns of 316 and 382, and the block takes 382.
    const int c = column_height[0] <= column_height[1] ? 0 : 1;
    column_height[c] += DialogHeight(dialog) + 16;
  }
  const int dialog_block = std::max(column_height[0], column_height[1]);
  const int arrow_block = kArrow * kZoom * 2 + 12 + kLineHeight;
  const int plate_block = kNamePlateHeight * kZoom;
  const int panel_block = panel.height * kPanelZoom;
  const int heading = 8 + kTinyFontHeight * 3 + 12;
  // The 5 counts the headings drawn below, each with the 16 pixels left after its section. A new
  // section needs its block added here and the 5 raised.
  const int height = kMargin + 2 * kLineHeight + 5 * (heading + 16) + tool_block + dialog_block +
                     arrow_block + plate_block + panel_block + kMargin;

  RgbCanvas canvas(kSheetWidth, height);
  int y = kMargin;
  std::string summary = "ICONOS.PIC  ";
  for (const SectionSpec& spec : kSections) {
    summary += " " + std::to_string(spec.count) + " " + spec.label + " " +
               std::to_string(spec.width) + "X" + std::to_string(spec.height) + ",";
  }
  summary += " NAME PLATE " + std::to_string(kNamePlateWidth) + "X" +
             std::to_string(kNamePlateHeight) + ".  ZOOM " + std::to_string(kZoom) + ".";
  canvas.Text(kMargin, y, summary, kInk);
  y += 2 * kLineHeight;

  y = Heading(canvas, y, "TOOL ICONS (PANEL BUTTONS)");
  for (std::size_t i = 0; i < sheet.tools.size(); ++i) {
    const int col = static_cast<int>(i) % kToolsPerRow;
    const int row = static_cast<int>(i) / kToolsPerRow;
    const int x = kMargin + col * (kToolCell + 8);
    const int top = y + row * (kTool * kZoom + 8 + 4 * kLineHeight);
    canvas.Frame(x - kZoom, top - kZoom, (kTool + 2) * kZoom, (kTool + 2) * kZoom, kZoom,
                 kVgaColours[0]);
    canvas.Put(sheet.tools[i].picture, x, top, kZoom);
    int ty = top + (kTool + 1) * kZoom + 4;
    std::vector<std::string> lines =
        Wrap(std::to_string(i + 1) + " " + sheet.tools[i].title, kToolTitleChars);
    // Title lines past the third are dropped, to stay within the height reserved for the row.
    for (std::size_t l = 0; l < lines.size() && l < 3; ++l, ty += kLineHeight) {
      canvas.Text(x, ty, lines[l], kInk);
    }
  }
  y += tool_block + 16;

  y = Heading(canvas, y, "OPTION ICONS, AS THE OPTIONS DIALOG SHOWS THEM");
  {
    int column_y[2] = {y, y};
    for (const DialogRows& dialog : dialogs) {
      // Has to make the same choice as the measuring loop above, in the same dialog order, or the
      // columns could outgrow dialog_block and run into the arrows.
      const int c = column_y[0] - y <= column_y[1] - y ? 0 : 1;
      DrawDialog(canvas, sheet, dialog, kMargin + c * (kSheetWidth / 2), column_y[c]);
      column_y[c] += DialogHeight(dialog) + 16;
    }
    y += dialog_block + 16;
  }

  y = Heading(canvas, y, "ARROW ICONS (CLOCKWISE FROM UP)");
  for (std::size_t i = 0; i < sheet.arrows.size(); ++i) {
    const int x = kMargin + static_cast<int>(i) * (kArrow * kZoom * 2 + 40);
    canvas.Put(sheet.arrows[i].picture, x, y, kZoom * 2);
    canvas.Text(x, y + kArrow * kZoom * 2 + 6, std::to_string(i + 1) + " " + sheet.arrows[i].title,
                kInk);
  }
  y += arrow_block + 16;

  y = Heading(canvas, y, "NAME PLATE");
  canvas.Put(sheet.name_plate, kMargin, y, kZoom);
  y += plate_block + 16;

  y = Heading(canvas, y, "CONTROL PANEL AS THE PROGRAM DRAWS IT (ZOOM 2)");
  canvas.Put(panel, kMargin, y, kPanelZoom);
  return canvas.Image();
}

}  // namespace assets
