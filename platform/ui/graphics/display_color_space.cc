#include "platform/ui/graphics/display_color_space.h"

#include <array>
#include <string_view>

namespace ui {

namespace {

constexpr std::array<std::string_view, 5> kPrimaries = {"bt709", "bt470m", "bt2020", "p3",
                                                        "adobergb"};
constexpr std::array<std::string_view, 5> kTransfers = {"srgb", "linear", "gamma22", "pq", "hlg"};

std::string_view NameOf(std::string_view const* names, size_t count, int32_t value) {
  return value >= 0 && static_cast<size_t>(value) < count ? names[value] : "unknown";
}

}  // namespace

std::string DisplayColorSpaceName(int32_t primaries, int32_t transfer) {
  std::string name(NameOf(kPrimaries.data(), kPrimaries.size(), primaries));
  name += '/';
  name += NameOf(kTransfers.data(), kTransfers.size(), transfer);
  return name;
}

int32_t DisplayRotationDegrees(int32_t rotation) {
  return rotation >= 0 && rotation <= 3 ? rotation * 90 : 0;
}

}  // namespace ui
