// ParseAccelerator: accelerator texts such as "Ctrl+Shift+A" or "Alt+F4" to ui::Accelerator.
// Tokens are separated by "+" and trimmed of surrounding spaces; each is a key name or a
// single character (see key_codes.h). A text is modifier names, in any order, and exactly one
// other token, the key: an unknown token anywhere or a second key refuses the whole text, so
// that a misspelt modifier never leaves a shortcut on a bare key. Any thread.
#pragma once

#include <string>
#include <string_view>

#include "platform/ui/events/accelerator.h"

namespace host {

// False, with `out` untouched, for a text that is not pure ASCII (logged as an error) or is
// not modifiers and one key (logged as a warning that names the token). Either way one log
// line, which quotes the text cut to a few hundred bytes; `why`, when given, receives the
// same words.
[[nodiscard]] bool ParseAccelerator(std::string_view text, ui::Accelerator* out,
                                    std::string* why = nullptr);

}  // namespace host
