// global_shortcut_bench [presses]: under a private X server, the time from an XTEST key press
// (sent and flushed to the server, the modifiers already held) to the first line of apphost's
// shortcut callback (bench/global_shortcut/scripts/press_echo.js) against
// minimal_shortcut_client, which grabs a key with the same modifiers and waits for its press.
// Both run at once and take turns press by press, `presses` rounds (default 20000); it prints
// each side's median and the median of the rounds' ratios with their min and max (goal: at
// most 1.15), on the machine as it is and then under a load that it starts itself. Then the
// parse rate of ParseAccelerator. Exits with 1 when a ratio misses its goal. Run it from a
// Release build:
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

#include "bench/support/background_load.h"
#include "bench/support/paired_stats.h"
#include "common/keyboard/parse_accelerator.h"
#include "platform/tasks/logging/logging.h"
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

// Presses before the timed ones: the first runs of the callback are not its steady cost.
constexpr int kWarmUpPresses = 20;
// Under load a pass of 1,000 rounds lasts about a tenth of a second, too short for the kernel
// to move the two subjects between its placements: such passes gave medians from 1.0 to 1.8
// on one machine, while passes of 10,000 rounds and more agree within a few hundredths.
constexpr int kDefaultPresses = 20000;
constexpr double kGoal = 1.15;

// Ctrl+Alt is held for the whole run; apphost's shortcut is Ctrl+Alt+J, the minimal client's
// Ctrl+Alt+K, so that both can be up at once and take turns press by press.
struct Side {
  Subject* subject;
  uint32_t key;
};

// Microseconds from sending the press (flushed to the server, without waiting for a reply) to
// the subject's line. The release and a sync that the server has handled it follow, outside
// the time.
double TimePress(host::testing::XTestKeyboard& keyboard, Side& side, int press) {
  const Clock::time_point start = Clock::now();
  if (!keyboard.Press(side.key) || side.subject->ReadLine() != "p") {
    std::fprintf(stderr, "a subject missed press %d\n", press);
    std::exit(1);
  }
  const double micros = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
  if (!keyboard.Release(side.key) || !keyboard.Sync()) std::exit(1);
  return micros;
}

void AwaitReady(Subject& subject, const char* name) {
  if (subject.ReadLine() != "ready") {
    std::fprintf(stderr, "%s did not get the shortcut\n", name);
    std::exit(1);
  }
}

// One pass of `presses` rounds, each one press for either side, which one first alternating;
// prints the medians and the median of the rounds' ratios with their min and max. True when
// that median is within the goal.
bool RunPresses(const char* what, int presses) {
  Subject minimal_subject({MINIMAL_CLIENT_PATH, "k"});
  Subject host_subject({APPHOST_PATH,
                        APPHOST_SOURCE_DIR "/bench/global_shortcut/scripts/press_echo.js",
                        "Ctrl+Alt+J"});
  AwaitReady(minimal_subject, "minimal_shortcut_client");
  AwaitReady(host_subject, "apphost");
  host::testing::XTestKeyboard keyboard;
  if (!keyboard.Press(XK_Control_L) || !keyboard.Press(XK_Alt_L) || !keyboard.Sync()) {
    std::fprintf(stderr, "cannot type on the X server\n");
    std::exit(1);
  }
  Side host{&host_subject, XK_j};
  Side minimal{&minimal_subject, XK_k};
  bench::PairedRatios ratios;
  for (int i = -kWarmUpPresses; i < presses; ++i) {
    Side& first = i % 2 == 0 ? host : minimal;
    Side& second = i % 2 == 0 ? minimal : host;
    const double first_us = TimePress(keyboard, first, i);
    const double second_us = TimePress(keyboard, second, i);
    if (i < 0) continue;
    const bool host_first = &first == &host;
    ratios.Add(host_first ? first_us : second_us, host_first ? second_us : first_us);
  }
  keyboard.Release(XK_Alt_L);
  keyboard.Release(XK_Control_L);
  keyboard.Sync();
  char label[200];
  std::snprintf(label, sizeof label,
                "press to callback, %s: apphost %.1f us, minimal xcb client %.1f us (medians);",
                what, ratios.ours() ? ratios.ours()->median : 0,
                ratios.anchor() ? ratios.anchor()->median : 0);
  return ratios.Print(label, bench::Goal::kAtMost, kGoal);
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
  const int presses = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultPresses;
  host::testing::XvfbServer server;
  if (!server.Start()) {
    std::fprintf(stderr, "cannot start Xvfb\n");
    return 1;
  }
  setenv("DISPLAY", server.display().c_str(), 1);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  bool ok = RunPresses("quiet", presses);
  {
    const bench::BackgroundLoad load;
    const std::string what =
        "under load (" + std::to_string(load.size()) + " busy processes of the lowest priority)";
    ok = RunPresses(what.c_str(), presses) && ok;
  }
  std::printf("ParseAccelerator: %.0f texts/s\n", ParseRate());
  return ok ? 0 : 1;
}
