#pragma once

#include <string>

#include "generators/escp2png/paper.h"

namespace escp {

// The page as a PNG of two colours, white paper and black ink.
[[nodiscard]] bool WritePagePng(const std::string& path, const PageImage& page);

}  // namespace escp
