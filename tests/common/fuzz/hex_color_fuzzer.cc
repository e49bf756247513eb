// libFuzzer target: ParseHexColor on arbitrary text. Nothing may crash or read past the text,
// and a colour it accepts must come back from its own "#rrggbb" form with alpha made opaque.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/records/color_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const host::Color color = host::ParseHexColor(text);
  if (color == host::kInvalidColor) return 0;
  if (host::ParseHexColor(host::ColorToRGBHexString(color)) != (color | 0xFF000000)) std::abort();
  if (host::ColorToRGBAHexString(color, host::HexPrefix::kHash).size() != 9) std::abort();
  return 0;
}
