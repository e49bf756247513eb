// BackgroundLoad: loads the machine for as long as it lives, with one busy process of the
// lowest priority per core, so that a benchmark can show a figure under load. Owned and
// destroyed by the thread that made it; the processes end with it.
#pragma once

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <vector>

namespace bench {

class BackgroundLoad {
 public:
  BackgroundLoad() {
    const long cores = sysconf(_SC_NPROCESSORS_ONLN);
    for (long i = 0; i < cores; ++i) {
      const pid_t pid = fork();
      if (pid == 0) {
        setpriority(PRIO_PROCESS, 0, 19);
        // The empty asm keeps the compiler from dropping the loop.
        for (unsigned long spin = 0;; ++spin) __asm__ volatile("" : "+r"(spin));
      }
      if (pid > 0) busy_.push_back(pid);
    }
  }
  BackgroundLoad(const BackgroundLoad&) = delete;
  BackgroundLoad& operator=(const BackgroundLoad&) = delete;
  ~BackgroundLoad() {
    for (const pid_t pid : busy_) kill(pid, SIGKILL);
    for (const pid_t pid : busy_) waitpid(pid, nullptr, 0);
  }
  [[nodiscard]] std::size_t size() const { return busy_.size(); }

 private:
  std::vector<pid_t> busy_;
};

}  // namespace bench
