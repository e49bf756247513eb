// LogSeverity: the levels of log messages, 0 to 3. A fatal message stops the process after it
// has been written.
#pragma once

#include <optional>

namespace tasks {

enum class LogSeverity : int { kInfo = 0, kWarning = 1, kError = 2, kFatal = 3 };

// The severity of a numeric level, or nothing for a number outside 0 to 3.
[[nodiscard]] constexpr std::optional<LogSeverity> LogSeverityFromLevel(int level) {
  if (level < 0 || level > 3) return std::nullopt;
  return static_cast<LogSeverity>(level);
}

}  // namespace tasks
