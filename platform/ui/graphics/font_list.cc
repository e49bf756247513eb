#include "platform/ui/graphics/font_list.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace ui {

namespace {

constexpr char kDefaultFamilies[] = "DejaVu Sans";

FontList::SizeGetter& DefaultSizeGetter() {
  static FontList::SizeGetter* const getter = new FontList::SizeGetter();
  return *getter;
}

FontList::Adjuster& DefaultAdjuster() {
  static FontList::Adjuster* const adjuster = new FontList::Adjuster();
  return *adjuster;
}

// The default, through the application's callbacks.
FontList MakeDefault() {
  int size = FontList::kDefaultSize;
  if (DefaultSizeGetter()) {
    const int given = DefaultSizeGetter().Run();
    if (given > 0) size = given;
  }
  DefaultFontDescription description{kDefaultFamilies, 1.0};
  if (DefaultAdjuster()) DefaultAdjuster().Run(&description);
  if (description.families.empty()) description.families = kDefaultFamilies;
  // A scale that is no number or not positive leaves the size as it was.
  if (description.scale > 0) {
    const double scaled = std::round(size * description.scale);
    size = static_cast<int>(
        std::clamp(scaled, 1.0, static_cast<double>(std::numeric_limits<int>::max())));
  }
  return FontList(std::move(description.families), size, FontList::kNormalWeight);
}

}  // namespace

void FontList::SetDefaultSizeGetter(SizeGetter getter) { DefaultSizeGetter() = std::move(getter); }

void FontList::SetDefaultAdjuster(Adjuster adjuster) { DefaultAdjuster() = std::move(adjuster); }

FontList::FontList() : FontList(MakeDefault()) {}

FontList::FontList(std::string families, int size, int weight)
    : families_(std::move(families)),
      size_(std::max(size, 1)),
      weight_(std::clamp(weight, 1, 1000)) {}

FontList FontList::DeriveWithSizeDelta(int size_delta) const {
  // Widened so that a huge delta cannot overflow; the constructor clamps the result.
  const long long size = static_cast<long long>(size_) + size_delta;
  return FontList(families_,
                  static_cast<int>(std::min<long long>(size, std::numeric_limits<int>::max())),
                  weight_);
}

FontList FontList::DeriveWithWeight(int weight) const { return FontList(families_, size_, weight); }

}  // namespace ui
