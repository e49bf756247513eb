// Process-wide logging set-up: where messages go (stderr or a file opened at run time) and
// the least severity that is written. Messages are written by LogMessage (log_message.h).
// Any thread; set-up normally happens once at start-up.
#pragma once

#include <string>

#include "platform/tasks/logging/log_severity.h"

namespace tasks {

struct LoggingSettings {
  // Empty: stderr. Otherwise messages are appended to this file.
  std::string log_file;
  LogSeverity min_severity = LogSeverity::kInfo;
};

// False when the log file cannot be opened; the destination and level then stay as they were.
[[nodiscard]] bool InitLogging(const LoggingSettings& settings);

void SetMinLogSeverity(LogSeverity severity);
[[nodiscard]] LogSeverity GetMinLogSeverity();
// Fatal messages are always written.
[[nodiscard]] bool ShouldLog(LogSeverity severity);

// Writes one message line: "[pid:SEVERITY:file(line)] text". A fatal message then stops the
// process.
void WriteLogMessage(LogSeverity severity, const char* file, int line, const std::string& text);

}  // namespace tasks
