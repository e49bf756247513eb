// QuoteForLog: text that came from outside (a script, a file, the command line) as a log line
// or an error message may quote it: in double quotes, with quotes, backslashes and control
// characters escaped so that it cannot end the line or forge another, and cut after
// kMaxQuotedBytes bytes with its full length said, so that one call cannot flood the log.
// Any thread.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tasks {

inline constexpr size_t kMaxQuotedBytes = 200;

// "Ctrl+A" -> "\"Ctrl+A\""; a longer text -> "\"<its first 200 bytes>\"... (N bytes)", cut
// before a UTF-8 sequence that would not fit whole.
[[nodiscard]] std::string QuoteForLog(std::string_view text);

}  // namespace tasks
