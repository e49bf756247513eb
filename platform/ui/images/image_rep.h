// ImageRep: one decoded bitmap at one resolution, as rows of straight (not premultiplied)
// 8-bit RGBA pixels, `width * 4` bytes a row. A plain value; any thread.
#pragma once

#include <cstdint>
#include <vector>

namespace ui {

struct ImageRep {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> rgba;

  [[nodiscard]] bool IsEmpty() const { return width <= 0 || height <= 0; }

  friend bool operator==(const ImageRep&, const ImageRep&) = default;
};

}  // namespace ui
