// apphost, the executable users run: it holds SIGINT, SIGTERM and SIGUSR1 from its first
// instructions, then replaces itself with the host, apphost-main in the same folder. The host
// takes the signals over once its libraries are loaded (about 15 ms later) and lets them through;
// until then a held signal stays pending, across exec too. Linked statically, so that only the
// C library's own start runs before the signals are held.
#include <limits.h>
#include <signal.h>
#include <string.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace {

constexpr char kHostName[] = "apphost-main";

}  // namespace

int main(int /*argc*/, char** argv) {
  sigset_t held;
  sigemptyset(&held);
  for (const int signal_number : {SIGINT, SIGTERM, SIGUSR1}) sigaddset(&held, signal_number);
  sigprocmask(SIG_BLOCK, &held, nullptr);

  char path[PATH_MAX];
  const ssize_t size = readlink("/proc/self/exe", path, sizeof path);
  char* const slash = size > 0 ? static_cast<char*>(::memrchr(path, '/', size)) : nullptr;
  if (slash == nullptr || static_cast<size_t>(slash + 1 - path) + sizeof kHostName > sizeof path) {
    std::fprintf(stderr, "apphost: cannot find its own folder: %s\n", std::strerror(errno));
    return 127;
  }
  std::memcpy(slash + 1, kHostName, sizeof kHostName);
  execv(path, argv);
  std::fprintf(stderr, "apphost: cannot start %s: %s\n", path, std::strerror(errno));
  return 127;
}
