// Conversion between UTF-8 and UTF-16. Invalid input (bad or overlong sequences, surrogates
// encoded in UTF-8, unpaired surrogates in UTF-16, code points past U+10FFFF) makes the
// conversion report false; the output then holds U+FFFD for each bad part. Any thread.
#pragma once

#include <string>
#include <string_view>

namespace tasks {

[[nodiscard]] bool Utf8ToUtf16(std::string_view utf8, std::u16string* utf16);
[[nodiscard]] bool Utf16ToUtf8(std::u16string_view utf16, std::string* utf8);
[[nodiscard]] bool IsStringUtf8(std::string_view text);

}  // namespace tasks
