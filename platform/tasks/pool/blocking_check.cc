/*
 * Keeps a flag per thread that says whether blocking is forbidden; the assertion reads it and
 * reports the caller's own location in a fatal log message.
 */
#include "platform/tasks/pool/blocking_check.h"

#include <string>

#include "platform/tasks/logging/logging.h"

namespace tasks {
namespace {

thread_local bool blocking_disallowed = false;

}  // namespace

bool IsBlockingAllowed() { return !blocking_disallowed; }

void AssertBlockingAllowed(const SourceLocation& from) {
  if (!blocking_disallowed) return;
  WriteLogMessage(
      LogSeverity::kFatal, from.file_name(), from.line(),
      std::string("Blocking call in ") + from.function_name() + " where blocking is not allowed");
}

namespace internal {

// Returning the old value lets nested scopes unwind to the state they found rather than to a fixed
// default.
bool SetBlockingDisallowed(bool disallowed) {
  const bool previous = blocking_disallowed;
  blocking_disallowed = disallowed;
  return previous;
}

}  // namespace internal

}  // namespace tasks
