/*
 * Prints the failed condition with its file and line to stderr, then aborts, so control never
 * returns to the caller.
 */
#include "platform/tasks/check.h"

#include <cstdio>
#include <cstdlib>

namespace tasks::internal {

void CheckFailed(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "[FATAL:%s(%d)] Check failed: %s\n", file, line, condition);
  std::fflush(stderr);
  std::abort();
}

}  // namespace tasks::internal
