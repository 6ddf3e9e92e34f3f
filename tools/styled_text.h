#pragma once

#include <string_view>

namespace app {
struct App;
}

namespace tools {

// The text tool's way of writing: with the current text style and size, in
// the foreground colour, each stroke two pixels wide (a second copy one
// pixel to the right), ringed in the background colour with the outline
// option and underlined in the foreground colour with the underline option.
// (x, y) is the text's upper-left corner, the top of its capitals; it uses
// the write mode the caller has set.
void DrawStyledText(app::App& app, int x, int y, std::string_view text);

// Every pixel that DrawStyledText(x, y, text) may touch, edges inclusive:
// the text's cells, the accents above the capitals and the descenders, the
// second copy and the outline a pixel around them, and the underline with
// its ring.
struct StyledTextArea {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};
StyledTextArea StyledTextReach(app::App& app, int x, int y, std::string_view text);

}  // namespace tools
