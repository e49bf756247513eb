// The process's own argument list, as the entry point received it: element 0 is the
// executable as the command line names it. Filled once by the entry point on the main thread
// before any other thread or script environment starts, then only read, so it takes no lock.
// On Linux the arguments are already byte strings; they are kept as UTF-8.
#pragma once

#include <string>
#include <vector>

namespace host {

// Replaces the list with the `count` NUL-terminated strings of `arguments`, in order.
void SetProcessArguments(int count, const char* const* arguments);

[[nodiscard]] const std::vector<std::string>& ProcessArguments();

}  // namespace host
