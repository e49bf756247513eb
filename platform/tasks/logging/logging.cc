/*
 * Formats each message as one line and writes it to a single process-wide destination, which is
 * stderr until a file is installed. The level is an atomic read without a lock, while the file
 * pointer and the write share one mutex, so lines from different threads do not mix and the file
 * cannot be swapped out during a write.
 */
#include "platform/tasks/logging/logging.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string_view>

namespace tasks {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

struct LogDestination {
  std::mutex mutex;
  std::unique_ptr<std::FILE, FileCloser> file;  // Guarded by mutex; null: stderr.
};

// Never destroyed, so that messages logged during exit still find it.
LogDestination& Destination() {
  static LogDestination* const destination = new LogDestination();
  return *destination;
}

std::atomic<int> min_severity{static_cast<int>(LogSeverity::kInfo)};

const char* SeverityName(LogSeverity severity) {
  switch (severity) {
    case LogSeverity::kInfo:
      return "INFO";
    case LogSeverity::kWarning:
      return "WARNING";
    case LogSeverity::kError:
      return "ERROR";
    case LogSeverity::kFatal:
      return "FATAL";
  }
  return "UNKNOWN";
}

// For "a/b/c.cc" the last slash is at 3, so the result is "c.cc"; a path without a slash comes
// back whole.
std::string_view BaseName(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool InitLogging(const LoggingSettings& settings) {
  std::unique_ptr<std::FILE, FileCloser> file;
  if (!settings.log_file.empty()) {
    file.reset(std::fopen(settings.log_file.c_str(), "a"));
    if (!file) return false;
  }
  LogDestination& destination = Destination();
  {
    std::lock_guard lock(destination.mutex);
    // After the swap the local holds the previous file, if there was one, and closes it on return,
    // when the lock is already released.
    destination.file.swap(file);
  }
  SetMinLogSeverity(settings.min_severity);
  return true;
}

void SetMinLogSeverity(LogSeverity severity) {
  min_severity.store(static_cast<int>(severity), std::memory_order_relaxed);
}

LogSeverity GetMinLogSeverity() {
  return static_cast<LogSeverity>(min_severity.load(std::memory_order_relaxed));
}

bool ShouldLog(LogSeverity severity) {
  return severity == LogSeverity::kFatal ||
         static_cast<int>(severity) >= min_severity.load(std::memory_order_relaxed);
}

void WriteLogMessage(LogSeverity severity, const char* file, int line, const std::string& text) {
  if (ShouldLog(severity)) {
    const std::string_view base = BaseName(file != nullptr ? file : "");
    LogDestination& destination = Destination();
    std::lock_guard lock(destination.mutex);
    std::FILE* out = destination.file ? destination.file.get() : stderr;
    std::fprintf(out, "[%d:%s:%.*s(%d)] %s\n", static_cast<int>(getpid()), SeverityName(severity),
                 static_cast<int>(base.size()), base.data(), line, text.c_str());
    // Flushed for each message, because abort need not write out what stdio still buffers.
    std::fflush(out);
  }
  // Kept outside the test above, after the lock's scope; a fatal message passes ShouldLog at any
  // level, so its line is written first.
  if (severity == LogSeverity::kFatal) std::abort();
}

}  // namespace tasks
