/*
 * Prints each message to standard error with its level in brackets, and flushes before returning
 * or aborting.
 */
#include "common/archive_log.h"

#include <cstdio>
#include <cstdlib>

namespace host {

namespace {

void Write(const char* level, std::string_view message) {
  // The length is passed because a string_view need not end in a NUL.
  std::fprintf(stderr, "[%s] %.*s\n", level, static_cast<int>(message.size()), message.data());
  std::fflush(stderr);
}

}  // namespace

void ArchiveLogWarning(std::string_view message) { Write("WARNING", message); }

void ArchiveLogError(std::string_view message) { Write("ERROR", message); }

void ArchiveLogFatal(std::string_view message) {
  Write("FATAL", message);
  std::abort();
}

}  // namespace host
