// Names and angles of display properties as the platform reports them. Any thread.
#pragma once

#include <cstdint>
#include <string>

namespace ui {

// "<primaries>/<transfer>", such as "bt709/srgb"; "unknown" for a value outside the known ones.
[[nodiscard]] std::string DisplayColorSpaceName(int32_t primaries, int32_t transfer);
// Quarter turns clockwise (0 to 3) as degrees; any other value as 0.
[[nodiscard]] int32_t DisplayRotationDegrees(int32_t rotation);

}  // namespace ui
