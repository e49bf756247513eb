// Key names and characters of accelerator texts to Windows virtual-key codes. Key names are
// compared without regard to ASCII case; a one-character token is read as the character that
// the key types on the US keyboard layout. Any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace host {

// The code of `token`, or 0 when it names no key. A one-character token that needs Shift on
// the US layout (such as "!") sets `shifted_char` to that character, and so does "Plus".
// An unknown name of 3 or more characters, or one that starts like a function key, is logged.
[[nodiscard]] int32_t KeyCodeFromName(std::string_view token,
                                      std::optional<char16_t>* shifted_char);
// KeyCodeFromName without the log line, for callers that report the token themselves.
[[nodiscard]] int32_t LookUpKeyName(std::string_view token, std::optional<char16_t>* shifted_char);

// The code of the key that types `character` on the US layout, or 0. `shifted` tells whether
// the character needs Shift; capital letters count as unshifted.
[[nodiscard]] int32_t KeyCodeFromCharacter(char16_t character, bool* shifted);

}  // namespace host
