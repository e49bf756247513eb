#include "core/logging_setup.h"

#include <charconv>
#include <string>

#include "platform/tasks/logging/log_message.h"
#include "platform/tasks/logging/logging.h"
#include "platform/tasks/strings/command_line.h"

namespace host {

namespace {

// The log file that could not be opened last: a later stage with the same switch does not
// report it again.
std::string& UnopenedLogFile() {
  static auto* const path = new std::string();
  return *path;
}

}  // namespace

void InitializeLogging(const tasks::CommandLine& command_line, LoggingStage /*stage*/) {
  tasks::LoggingSettings settings;
  settings.log_file = command_line.GetSwitchValue(kLogFileSwitch);
  // Without the level switch, warnings and worse are written.
  settings.min_severity = tasks::LogSeverity::kWarning;
  const std::string level_text = command_line.GetSwitchValue(kLogLevelSwitch);
  int level = -1;
  const char* const end = level_text.data() + level_text.size();
  const auto parsed = std::from_chars(level_text.data(), end, level);
  if (parsed.ec == std::errc() && parsed.ptr == end) {
    if (const std::optional<tasks::LogSeverity> severity = tasks::LogSeverityFromLevel(level)) {
      settings.min_severity = *severity;
    }
  }
  if (tasks::InitLogging(settings)) {
    UnopenedLogFile().clear();
    return;
  }
  // Messages go on where they went, at the level asked for.
  tasks::SetMinLogSeverity(settings.min_severity);
  if (settings.log_file != UnopenedLogFile()) {
    TASKS_LOG(kError) << "could not open the log file " << settings.log_file;
    UnopenedLogFile() = settings.log_file;
  }
}

}  // namespace host
