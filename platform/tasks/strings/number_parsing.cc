/*
 * Wraps std::from_chars in one template, which each public function instantiates through the type
 * of its output pointer.
 */
#include "platform/tasks/strings/number_parsing.h"

#include <charconv>
#include <system_error>

namespace tasks {

namespace {

template <typename Integer>
bool ParseWhole(std::string_view text, Integer* value) {
  // from_chars takes no '+' and no white space, and refuses '-' for unsigned types.
  Integer parsed{};
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, parsed, 10);
  // from_chars stops at the first character it cannot use, so "12a" yields 12 with stop before end
  // and is refused here; "300000000000" for an int32_t sets error instead.
  if (text.empty() || error != std::errc() || stop != end) {
    return false;
  }
  *value = parsed;
  return true;
}

}  // namespace

bool StringToInt(std::string_view text, int32_t* value) { return ParseWhole(text, value); }
bool StringToUint(std::string_view text, uint32_t* value) { return ParseWhole(text, value); }
bool StringToInt64(std::string_view text, int64_t* value) { return ParseWhole(text, value); }
bool StringToUint64(std::string_view text, uint64_t* value) { return ParseWhole(text, value); }

}  // namespace tasks
