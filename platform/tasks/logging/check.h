// TASKS_CHECK(condition): an always-on test of a programmer's invariant. A failed check
// writes the condition with the caller's file and line and stops the process; it is never
// used for input that scripts, files or the command line can get wrong.
#pragma once

namespace tasks::internal {

[[noreturn]] void CheckFailed(const char* condition, const char* file, int line);

}  // namespace tasks::internal

#define TASKS_CHECK(condition)        \
  ((condition) ? static_cast<void>(0) \
               : ::tasks::internal::CheckFailed(#condition, __FILE__, __LINE__))
