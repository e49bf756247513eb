// The texts of the content engine's own labels ("loading", "not responding"), in the language
// of the locale pack loaded. The services object installs the lookup as the content engine's
// localized-text provider when the main loop is prepared; the engine calls it on the main
// thread.
#pragma once

#include <string>

namespace host {

// The label for the engine's message number; empty for a number the engine does not define
// or a text that is not UTF-8.
[[nodiscard]] std::u16string LocalizedTextForMessage(int message);

}  // namespace host
