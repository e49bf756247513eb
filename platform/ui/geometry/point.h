// Point: an integer position in pixels. A plain value; any thread.
#pragma once

#include <cstdint>

namespace ui {

struct Point {
  int32_t x = 0;
  int32_t y = 0;

  friend bool operator==(const Point&, const Point&) = default;
};

}  // namespace ui
