#include "core/process_end.h"

#include <unistd.h>

#include <cstdio>

#include "core/script_environment.h"

#if defined(__SANITIZE_ADDRESS__)
#define APPHOST_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define APPHOST_LEAK_CHECK 1
#endif
#endif

#if defined(APPHOST_LEAK_CHECK)
#include <sanitizer/lsan_interface.h>
#endif

// The runtime's own exit handler, which its public headers leave out; the runtime library
// exports it, and it may run more than once.
namespace node {
void ResetStdio();
}  // namespace node

namespace host {

void EndProcess(int exit_code) {
  ScriptEnvironment::DisposeEngine();
  node::ResetStdio();
  std::fflush(nullptr);
#if defined(APPHOST_LEAK_CHECK)
  __lsan_do_leak_check();
#endif
  ::_exit(exit_code);
}

}  // namespace host
