// How many of this process's threads carry a name, read from /proc. A thread that just ended
// may stay listed for a moment, so a count may run high for a short while, never low. Any
// thread.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace host::testing {

inline int ThreadsNamed(std::string_view name) {
  int count = 0;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::string comm;
    std::getline(std::ifstream(task.path() / "comm"), comm);
    if (comm == name) ++count;
  }
  return count;
}

}  // namespace host::testing
