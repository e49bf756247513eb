// Logging set-up of the host from its command line: --log-file=<path> sends messages to that
// file (appended), --log-level=<0..3> sets the least severity written (other values are
// ignored). Main thread, at start-up.
#pragma once

namespace tasks {
class CommandLine;
}

namespace host {

inline constexpr char kLogFileSwitch[] = "log-file";
inline constexpr char kLogLevelSwitch[] = "log-level";

enum class LoggingStage { kPreliminary, kFinal };

void InitializeLogging(const tasks::CommandLine& command_line, LoggingStage stage);

}  // namespace host
