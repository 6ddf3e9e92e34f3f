#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/printer/page_image.h"

namespace platform {

// The page as a PNG file of two colours (white paper, black ink), a bit a
// pixel, that says its resolution (pHYs), so it prints at the printer's
// size. None when the build has no libpng or libpng fails.
std::optional<std::vector<std::uint8_t>> PagePng(const PageImage& page);

}  // namespace platform
