// escp2png: the page a 9-pin ESC/P printer would print from a stream of
// bytes (a print to a file through PINTAVELOZ_LPT1), as a PNG at 240
// pixels an inch.
//   escp2png PRINT_FILE PAGE.png      (PRINT_FILE "-" reads standard input)
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "generators/escp2png/page_png.h"
#include "print/page_render.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: escp2png PRINT_FILE PAGE.png\n";
    return 2;
  }
  const std::string input = argv[1];
  std::vector<std::uint8_t> stream;
  if (input == "-") {
    stream.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  } else {
    std::ifstream file(input, std::ios::binary);
    if (!file) {
      std::cerr << "escp2png: cannot read " << input << "\n";
      return 1;
    }
    stream.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  const print::Paper paper = print::ReadEscp(stream);
  const platform::PageImage page = print::RenderPage(paper);
  if (!escp::WritePagePng(argv[2], page)) {
    std::cerr << "escp2png: cannot write " << argv[2] << "\n";
    return 1;
  }
  std::cout << paper.dots.size() << " dots, " << page.width << " x " << page.height
            << " pixels at 240 an inch (" << page.width * 2.54 / print::kAcrossPerInch << " x "
            << page.height * 2.54 / print::kAcrossPerInch << " cm)";
  if (paper.missing_columns > 0) std::cout << ", " << paper.missing_columns << " columns cut off";
  if (paper.unknown_bytes > 0) std::cout << ", " << paper.unknown_bytes << " bytes passed over";
  std::cout << "\n";
  return 0;
}
