// The property names that the record converters share, and the hidden marker of geometry
// objects. Any thread.
#pragma once

#include <string_view>

namespace host::record_keys {

inline constexpr std::string_view kGeometryMarker = "isGeom";
inline constexpr std::string_view kX = "x";
inline constexpr std::string_view kY = "y";
inline constexpr std::string_view kWidth = "width";
inline constexpr std::string_view kHeight = "height";

}  // namespace host::record_keys
