/*
 * Turns a failed check into a fatal log message, whose write ends in abort, so control never
 * returns.
 */
#include "platform/tasks/logging/check.h"

#include <string>

#include "platform/tasks/logging/logging.h"

namespace tasks::internal {

void CheckFailed(const char* condition, const char* file, int line) {
  WriteLogMessage(LogSeverity::kFatal, file, line, std::string("Check failed: ") + condition);
  __builtin_unreachable();
}

}  // namespace tasks::internal
