// DomCode: the physical key of a keyboard event, as its USB HID usage (page << 16 | usage);
// kNone for no key. Its text (the DOM "code", such as "KeyA") comes from UsKeyboardLayout.
#pragma once

#include <cstdint>

namespace content {

enum class DomCode : uint32_t { kNone = 0 };

}  // namespace content
