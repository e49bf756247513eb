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
// Keys that the dialog and notification options share.
inline constexpr std::string_view kParent = "parent";
inline constexpr std::string_view kTitle = "title";
inline constexpr std::string_view kMessage = "message";

}  // namespace host::record_keys
