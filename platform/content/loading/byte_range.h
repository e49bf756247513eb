// ByteRange: one range of an HTTP Range request header: "first-last", "first-" (to the end)
// or "-length" (the last bytes). ComputeBounds resolves it against an entity's size into
// inclusive first and last byte positions. ParseByteRangeHeader reads a whole header value
// ("bytes=" and a comma-separated list). Plain values and pure functions; any thread.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace content {

class ByteRange {
 public:
  [[nodiscard]] static ByteRange Bounded(int64_t first, int64_t last);
  [[nodiscard]] static ByteRange From(int64_t first);
  [[nodiscard]] static ByteRange Suffix(int64_t length);

  // False when no byte of an entity of `size` bytes lies in the range; the positions are
  // then unchanged.
  [[nodiscard]] bool ComputeBounds(int64_t size);

  [[nodiscard]] int64_t first() const { return first_; }
  [[nodiscard]] int64_t last() const { return last_; }
  [[nodiscard]] bool is_suffix() const { return suffix_length_ >= 0; }
  [[nodiscard]] int64_t suffix_length() const { return suffix_length_; }

  friend bool operator==(const ByteRange&, const ByteRange&) = default;

 private:
  ByteRange(int64_t first, int64_t last, int64_t suffix_length)
      : first_(first), last_(last), suffix_length_(suffix_length) {}

  int64_t first_;
  int64_t last_;           // -1: to the end.
  int64_t suffix_length_;  // -1: not a suffix range.
};

// False, with `ranges` untouched, when `value` is not a usable byte-range header.
[[nodiscard]] bool ParseByteRangeHeader(std::string_view value, std::vector<ByteRange>* ranges);

}  // namespace content
