// Insets: the widths of the four edges of a frame inside a rectangle, in pixels. A plain
// value; any thread.
#pragma once

namespace ui {

struct Insets {
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;

  [[nodiscard]] static constexpr Insets All(int width) { return {width, width, width, width}; }

  friend bool operator==(const Insets&, const Insets&) = default;
};

}  // namespace ui
