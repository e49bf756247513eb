// libFuzzer target: ParseByteRangeHeader on arbitrary text, then every parsed range resolved
// against a few sizes. Nothing may crash, and every resolved range must lie inside the entity.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include "platform/content/loading/byte_range.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<content::ByteRange> ranges;
  if (!content::ParseByteRangeHeader(text, &ranges)) {
    if (!ranges.empty()) __builtin_trap();
    return 0;
  }
  if (ranges.empty()) __builtin_trap();
  const int64_t sizes[] = {0, 1, 1024, static_cast<int64_t>(size),
                           std::numeric_limits<int64_t>::max()};
  for (const content::ByteRange& parsed : ranges) {
    for (const int64_t entity : sizes) {
      content::ByteRange range = parsed;
      if (!range.ComputeBounds(entity)) continue;
      if (range.first() < 0 || range.first() > range.last() || range.last() >= entity) {
        __builtin_trap();
      }
    }
  }
  return 0;
}
