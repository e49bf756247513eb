// Strict decimal text to integer: the whole text must be digits, with a leading '-' allowed
// for the signed types only. Empty text, '+', white space, trailing characters and values
// out of the type's range are refused (false, output untouched). Any thread.
#pragma once

#include <cstdint>
#include <string_view>

namespace tasks {

[[nodiscard]] bool StringToInt(std::string_view text, int32_t* value);
[[nodiscard]] bool StringToUint(std::string_view text, uint32_t* value);
[[nodiscard]] bool StringToInt64(std::string_view text, int64_t* value);
[[nodiscard]] bool StringToUint64(std::string_view text, uint64_t* value);

}  // namespace tasks
