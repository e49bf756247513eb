// crash_child <reports folder> <segv|abort|overflow|thread-overflow|chained> [--type=<kind>]:
// sets a fixed list of annotations, installs the crash handler and dies the way it is told.
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "common/process/crash_annotations.h"
#include "platform/crash/crash_handler.h"
#include "platform/tasks/callbacks/bind.h"
#include "platform/tasks/logging/source_location.h"
#include "platform/tasks/loop/task_thread.h"
#include "platform/tasks/strings/command_line.h"

namespace {

void PreviousHandler(int) {
  constexpr char kText[] = "previous handler ran\n";
  [[maybe_unused]] const ssize_t written = write(2, kText, sizeof kText - 1);
}

// Not a tail call, so every level keeps its frame; the stack ends long before the limit.
int Recurse(int depth) {
  if (depth > 100'000'000) return 0;
  volatile char frame[256];
  frame[depth % sizeof frame] = static_cast<char>(depth);
  return Recurse(depth + 1) + frame[0];
}

void SetAnnotations() {
  host::SetCrashAnnotation("kept", "value");
  host::SetCrashAnnotation("cut", std::string(20321, 'c'));
  host::SetCrashAnnotation("gone", "x");
  host::ClearCrashAnnotation("gone");
  host::SetCrashAnnotation("emptied", "x");
  host::SetCrashAnnotation("emptied", "");
  host::SetCrashAnnotation("shrunk", "a longer value");
  host::SetCrashAnnotation("shrunk", "short");
  host::SetCrashAnnotation(std::string("nul\0key", 7), std::string("a\0b\nc", 5));
  host::SetCrashAnnotation(std::string(39, 'k'), "39");
  host::SetCrashAnnotation("twice", "first");
  host::SetCrashAnnotation("twice", "second");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const tasks::CommandLine command_line(argc, argv);
  const std::string mode = command_line.GetArguments().at(1);
  if (mode == "chained") signal(SIGSEGV, &PreviousHandler);
  SetAnnotations();
  host::SetPlatformAnnotation();
  host::SetProcessKindAnnotation(command_line);
  if (!crash::InstallCrashHandler(command_line.GetArguments().at(0))) return 3;

  if (mode == "abort") std::abort();
  if (mode == "overflow") return Recurse(0);
  if (mode == "thread-overflow") {
    tasks::TaskThread thread("overflowing");
    thread.Start();
    thread.task_poster()->PostTask(tasks::SourceLocation::Current(),
                                   tasks::BindRunOnce([] { static_cast<void>(Recurse(0)); }));
    for (;;) pause();
  }
  // A real fault on a valid, inaccessible page.
  void* const page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  *static_cast<volatile int*>(page) = 1;
  return 0;
}
