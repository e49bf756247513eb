/*
 * Keeps one flag per thread that forbids blocking calls; the assertion aborts the process, naming
 * the caller's source location, when the calling thread has it set.
 */
#include "platform/tasks/blocking_check.h"

#include <cstdio>
#include <cstdlib>

namespace tasks {
namespace {

thread_local bool blocking_disallowed = false;

}  // namespace

bool IsBlockingAllowed() { return !blocking_disallowed; }

void AssertBlockingAllowed(const SourceLocation& from) {
  if (!blocking_disallowed) return;
  std::fprintf(stderr, "[FATAL:%s(%d)] Blocking call in %s where blocking is not allowed\n",
               from.file_name(), from.line(), from.function_name());
  std::fflush(stderr);
  std::abort();
}

namespace internal {

// Returns the old value so that nested callers can restore it.
bool SetBlockingDisallowed(bool disallowed) {
  const bool previous = blocking_disallowed;
  blocking_disallowed = disallowed;
  return previous;
}

}  // namespace internal

}  // namespace tasks
