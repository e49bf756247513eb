#include "platform/ui/font_list.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace ui {

namespace {

constexpr char kDefaultFamilies[] = "DejaVu Sans";

}  // namespace

FontList::FontList() : FontList(kDefaultFamilies, kDefaultSize, kNormalWeight) {}

FontList::FontList(std::string families, int size, int weight)
    : families_(std::move(families)),
      size_(std::max(size, 1)),
      weight_(std::clamp(weight, 1, 1000)) {}

FontList FontList::DeriveWithSizeDelta(int size_delta) const {
  // Widened so that a huge delta cannot overflow; the constructor clamps the result.
  const long long size = static_cast<long long>(size_) + size_delta;
  // Only the upper limit needs a check: size_ is at least 1, so even the lowest int delta gives a
  // sum that fits.
  return FontList(families_,
                  static_cast<int>(std::min<long long>(size, std::numeric_limits<int>::max())),
                  weight_);
}

FontList FontList::DeriveWithWeight(int weight) const { return FontList(families_, size_, weight); }

}  // namespace ui
