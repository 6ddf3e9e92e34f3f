#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace grabber {

// "pant" + the grab's number in full + ".PCX": "pant1.PCX", "pant100.PCX".
std::string GrabFileName(std::int64_t number);

// The largest number a grab's name is read with. A larger one (a name
// nobody's grabs reach, or one that would overflow) is taken for no grab's
// name, so that it cannot push the numbers of later grabs out of reach.
inline constexpr std::int64_t kLargestGrabNumber = 999'999'999;

// The number of a name that a grab could have written: "pant", decimal
// digits and ".PCX", in any case ("PANT7.pcx", "pant0007.PCX" are 7).
std::optional<std::int64_t> GrabNumberOf(std::string_view name);

// The highest number among the grabs' names in the directory (any kind of
// entry counts: the name is taken); 0 when there is none or the directory
// cannot be listed.
std::int64_t HighestGrabNumber(int directory_fd);

}  // namespace grabber
