#include "platform/content/loading/byte_range.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "platform/tasks/strings/ascii_case.h"

namespace content {
namespace {

std::string_view Trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// Digits only: no sign, no blanks, and a value that fits.
std::optional<int64_t> ParsePosition(std::string_view text) {
  if (text.empty() || !std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<ByteRange> ParseOneRange(std::string_view item) {
  const size_t dash = item.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  const std::string_view first_text = Trim(item.substr(0, dash));
  const std::string_view last_text = Trim(item.substr(dash + 1));
  if (first_text.empty()) {
    const std::optional<int64_t> length = ParsePosition(last_text);
    if (!length) return std::nullopt;
    return ByteRange::Suffix(*length);
  }
  const std::optional<int64_t> first = ParsePosition(first_text);
  if (!first) return std::nullopt;
  if (last_text.empty()) return ByteRange::From(*first);
  const std::optional<int64_t> last = ParsePosition(last_text);
  if (!last || *last < *first) return std::nullopt;
  return ByteRange::Bounded(*first, *last);
}

}  // namespace

ByteRange ByteRange::Bounded(int64_t first, int64_t last) { return {first, last, -1}; }

ByteRange ByteRange::From(int64_t first) { return {first, -1, -1}; }

ByteRange ByteRange::Suffix(int64_t length) { return {0, -1, length}; }

bool ByteRange::ComputeBounds(int64_t size) {
  if (size <= 0) return false;
  if (is_suffix()) {
    if (suffix_length_ == 0) return false;
    first_ = size - std::min(suffix_length_, size);
    last_ = size - 1;
    return true;
  }
  if (first_ >= size) return false;
  last_ = last_ < 0 ? size - 1 : std::min(last_, size - 1);
  return true;
}

bool ParseByteRangeHeader(std::string_view value, std::vector<ByteRange>* ranges) {
  const size_t equals = value.find('=');
  if (equals == std::string_view::npos) return false;
  const std::string_view unit = Trim(value.substr(0, equals));
  if (!tasks::EqualsIgnoringAsciiCase(unit, "bytes")) return false;
  std::vector<ByteRange> parsed;
  std::string_view rest = value.substr(equals + 1);
  for (;;) {
    const size_t comma = rest.find(',');
    const std::string_view item = Trim(rest.substr(0, comma));
    // Empty list elements carry nothing and are skipped, as HTTP lists allow.
    if (!item.empty()) {
      const std::optional<ByteRange> range = ParseOneRange(item);
      if (!range) return false;
      parsed.push_back(*range);
    }
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  if (parsed.empty()) return false;
  ranges->insert(ranges->end(), parsed.begin(), parsed.end());
  return true;
}

}  // namespace content
