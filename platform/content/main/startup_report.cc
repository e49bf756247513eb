#include "platform/content/main/startup_report.h"

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/tasks/logging/log_message.h"
#include "platform/tasks/logging/logging.h"

namespace content {
namespace {

// Seconds since boot of the system (/proc/uptime) and of this process's start (field 22 of
// /proc/self/stat, in clock ticks); negative when either cannot be read.
double SecondsSinceProcessStart() {
  std::ifstream uptime_file("/proc/uptime");
  double uptime = -1;
  if (!(uptime_file >> uptime)) return -1;
  std::ifstream stat_file("/proc/self/stat");
  std::string stat((std::istreambuf_iterator<char>(stat_file)), std::istreambuf_iterator<char>());
  // The command name (field 2) may hold spaces; the fields after it start past its ')'.
  const size_t name_end = stat.rfind(')');
  if (name_end == std::string::npos) return -1;
  std::istringstream fields(stat.substr(name_end + 2));
  std::string field;
  for (int index = 3; index < 22 && (fields >> field); ++index) {
  }
  unsigned long long start_ticks = 0;
  const long ticks_per_second = ::sysconf(_SC_CLK_TCK);
  if (!(fields >> start_ticks) || ticks_per_second <= 0) return -1;
  return uptime - static_cast<double>(start_ticks) / static_cast<double>(ticks_per_second);
}

}  // namespace

void ReportStartupComplete() {
  // Reading the process's start costs two files: only for a line that is written.
  if (!tasks::ShouldLog(tasks::LogSeverity::kInfo)) return;
  const double seconds = SecondsSinceProcessStart();
  if (seconds < 0) {
    TASKS_LOG(kInfo) << "start-up done";
    return;
  }
  TASKS_LOG(kInfo) << "start-up done after " << static_cast<long long>(seconds * 1000) << " ms";
}

}  // namespace content
