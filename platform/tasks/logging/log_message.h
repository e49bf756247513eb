// LogMessage: collects one log message through a stream and writes it, with the source file
// and line, when it is destroyed (see WriteLogMessage). Use it through TASKS_LOG:
//   TASKS_LOG(kWarning) << "unknown key " << name;
// which formats nothing when the severity is below the minimum. Stack only; any thread.
#pragma once

#include <ostream>
#include <sstream>

#include "platform/tasks/logging/log_severity.h"
#include "platform/tasks/logging/logging.h"

namespace tasks {

class LogMessage {
 public:
  LogMessage(const char* file, int line, LogSeverity severity)
      : file_(file), line_(line), severity_(severity) {}
  LogMessage(const LogMessage&) = delete;
  LogMessage& operator=(const LogMessage&) = delete;
  ~LogMessage() { WriteLogMessage(severity_, file_, line_, stream_.str()); }

  std::ostream& stream() { return stream_; }

 private:
  const char* const file_;
  const int line_;
  const LogSeverity severity_;
  std::ostringstream stream_;
};

namespace internal {

// Turns the streamed expression into void so that TASKS_LOG fits both arms of a ?:.
struct LogStreamEnd {
  void operator&(std::ostream&) {}
};

}  // namespace internal

}  // namespace tasks

#define TASKS_LOG(severity)                           \
  !::tasks::ShouldLog(::tasks::LogSeverity::severity) \
      ? static_cast<void>(0)                          \
      : ::tasks::internal::LogStreamEnd() &           \
            ::tasks::LogMessage(__FILE__, __LINE__, ::tasks::LogSeverity::severity).stream()
