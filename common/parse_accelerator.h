// ParseAccelerator: accelerator texts such as "Ctrl+Shift+A" or "Alt+F4" to ui::Accelerator.
// Tokens are separated by "+" and trimmed of surrounding spaces; each is a key name or a
// single character (see key_codes.h). Modifier names add their flag; the last other token is
// the key. Any thread.
#pragma once

#include <string_view>

#include "platform/ui/accelerator.h"

namespace host {

// False, with `out` untouched, for text that is not pure ASCII (logged as an error) or that
// names no key (logged as a warning).
[[nodiscard]] bool ParseAccelerator(std::string_view text, ui::Accelerator* out);

}  // namespace host
