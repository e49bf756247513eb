// Diagnostics of the archive reader: one line on standard error per problem. Fatal ends the
// process. Any thread.
#ifndef COMMON_ARCHIVE_LOG_H_
#define COMMON_ARCHIVE_LOG_H_

#include <string_view>

namespace host {

void ArchiveLogWarning(std::string_view message);
void ArchiveLogError(std::string_view message);
[[noreturn]] void ArchiveLogFatal(std::string_view message);

}  // namespace host

#endif  // COMMON_ARCHIVE_LOG_H_
