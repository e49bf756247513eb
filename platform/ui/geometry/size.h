// Size: an integer extent in pixels; readers keep both lengths at 0 or more. A plain value;
// any thread.
#pragma once

#include <cstdint>

namespace ui {

struct Size {
  int32_t width = 0;
  int32_t height = 0;

  [[nodiscard]] bool IsEmpty() const { return width <= 0 || height <= 0; }

  friend bool operator==(const Size&, const Size&) = default;
};

}  // namespace ui
