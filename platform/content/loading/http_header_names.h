// The standard HTTP header names that loaders read and write. Names compare without case.
#pragma once

#include <string_view>

namespace content {

inline constexpr std::string_view kRangeHeader = "Range";
inline constexpr std::string_view kContentTypeHeader = "Content-Type";

}  // namespace content
