// global_shortcut_bench [presses]: under a private X server, the time from an XTEST key press
// to the first line of apphost's shortcut callback (bench/global_shortcut/scripts/press_echo.js)
// against minimal_shortcut_client, which grabs the same key and waits for the same press; the
// median of `presses` presses each (default 1000), and their ratio (goal: at most 1.5). Then
// the parse rate of ParseAccelerator. Exits with 1 when the ratio misses its goal. Run it from
// a Release build:
//   scripts/build release --target global_shortcut_bench &&
//   build/release/bench/global_shortcut/global_shortcut_bench
#include <X11/keysym.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/parse_accelerator.h"
#include "platform/tasks/logging.h"
#include "tests/support/xtest_keyboard.h"
#include "tests/support/xvfb_server.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

class Subject {
 public:
  explicit Subject(std::vector<std::string> argv) {
    int in[2];
    int out[2];
    if (pipe(in) != 0 || pipe(out) != 0) std::exit(1);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, in[1]);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> args;
    for (std::string& arg : argv) args.push_back(arg.data());
    args.push_back(nullptr);
    if (posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), environ) != 0) {
      std::fprintf(stderr, "cannot start %s\n", args[0]);
      std::exit(1);
    }
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    stdin_ = in[1];
    stdout_ = out[0];
  }
  ~Subject() {
    close(stdin_);
    int status = 0;
    waitpid(pid_, &status, 0);
    close(stdout_);
  }

  // The next line the subject prints, without its end; empty after 5 s or at its end.
  std::string ReadLine() {
    std::string line;
    for (;;) {
      pollfd entry{stdout_, POLLIN, 0};
      char c = 0;
      if (poll(&entry, 1, 5000) <= 0 || read(stdout_, &c, 1) != 1) return {};
      if (c == '\n') return line;
      line += c;
    }
  }

 private:
  pid_t pid_ = -1;
  int stdin_ = -1;
  int stdout_ = -1;
};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Microseconds from each press to the subject's line, median.
double PressToLine(const std::vector<std::string>& argv, int presses) {
  Subject subject(argv);
  if (subject.ReadLine() != "ready") {
    std::fprintf(stderr, "%s did not get the shortcut\n", argv[0].c_str());
    std::exit(1);
  }
  host::testing::XTestKeyboard keyboard;
  std::vector<double> times;
  for (int i = 0; i < presses; ++i) {
    const Clock::time_point start = Clock::now();
    keyboard.Tap(XK_j, {XK_Control_L, XK_Alt_L});
    if (subject.ReadLine() != "p") {
      std::fprintf(stderr, "%s missed press %d\n", argv[0].c_str(), i);
      std::exit(1);
    }
    times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  return Median(times);
}

double ParseRate() {
  tasks::SetMinLogSeverity(tasks::LogSeverity::kFatal);
  const char* const texts[] = {"Ctrl+Shift+A",   "CtrlOrCmd+Alt+F12", "Super+Space",
                               "MediaPlayPause", "Ctrl+Plus",         "alt+shift+?"};
  constexpr int kRounds = 200000;
  size_t parsed = 0;
  const Clock::time_point start = Clock::now();
  for (int round = 0; round < kRounds; ++round) {
    for (const char* text : texts) {
      ui::Accelerator accelerator;
      parsed += host::ParseAccelerator(text, &accelerator) ? 1 : 0;
    }
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (parsed != kRounds * std::size(texts)) std::exit(1);
  return static_cast<double>(parsed) / seconds;
}

}  // namespace

int main(int argc, char** argv) {
  const int presses = argc > 1 ? std::atoi(argv[1]) : 1000;
  host::testing::XvfbServer server;
  if (!server.Start()) {
    std::fprintf(stderr, "cannot start Xvfb\n");
    return 1;
  }
  setenv("DISPLAY", server.display().c_str(), 1);
  const double minimal = PressToLine({MINIMAL_CLIENT_PATH}, presses);
  const double apphost = PressToLine(
      {APPHOST_PATH, APPHOST_SOURCE_DIR "/bench/global_shortcut/scripts/press_echo.js"}, presses);
  const double ratio = apphost / minimal;
  std::printf(
      "press to callback, median of %d: apphost %.1f us, minimal xcb client %.1f us, "
      "ratio %.2f (goal <= 1.5)\n",
      presses, apphost, minimal, ratio);
  std::printf("ParseAccelerator: %.0f texts/s\n", ParseRate());
  return ratio <= 1.5 ? 0 : 1;
}
