// The X key symbol of a Windows virtual-key code, for the keys that accelerators can name.
// Any thread.
#pragma once

#include <cstdint>

namespace ui {

// 0 (NoSymbol) for a code that no accelerator names.
[[nodiscard]] uint32_t KeySymbolFromKeyCode(int32_t key_code);

}  // namespace ui
