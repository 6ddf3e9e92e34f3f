#pragma once

#include <string>

#include "print/page_render.h"

namespace escp {

// The page as a PNG of two colours, white paper and black ink.
[[nodiscard]] bool WritePagePng(const std::string& path, const platform::PageImage& page);

}  // namespace escp
