// SizeConstraints: a window's smallest and largest size. A size with both lengths 0 means no
// limit on that side, which is what a default-made record holds. A plain value; any thread.
#pragma once

#include "platform/ui/geometry/size.h"

namespace ui {

class SizeConstraints {
 public:
  SizeConstraints() = default;
  SizeConstraints(Size minimum, Size maximum) : minimum_(minimum), maximum_(maximum) {}

  [[nodiscard]] bool HasMinimumSize() const { return minimum_.width > 0 || minimum_.height > 0; }
  [[nodiscard]] bool HasMaximumSize() const { return maximum_.width > 0 || maximum_.height > 0; }

  [[nodiscard]] Size GetMinimumSize() const { return minimum_; }
  [[nodiscard]] Size GetMaximumSize() const { return maximum_; }
  void set_minimum_size(Size size) { minimum_ = size; }
  void set_maximum_size(Size size) { maximum_ = size; }

  friend bool operator==(const SizeConstraints&, const SizeConstraints&) = default;

 private:
  Size minimum_;
  Size maximum_;
};

}  // namespace ui
