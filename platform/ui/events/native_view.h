// NativeView: a window of the platform's window system that holds toolkit views, as its X
// window id; 0 is none. A plain value; any thread.
#pragma once

#include <cstdint>

namespace ui {

using NativeView = uint32_t;
inline constexpr NativeView kNullNativeView = 0;

}  // namespace ui
