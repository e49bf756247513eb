// startup_bench [rounds] [--against-itself]: apphost against a minimal embedder of the same
// libnode, run side by side (alternating, `rounds` times each, default 61; start-up three times as
// often). Prints the medians and the median of the rounds' ratios: start-up and exit of an empty
// script (wall time, peak memory), and the time of four event-loop workloads as the scripts measure
// it themselves; first on the machine as it is, then again under a background load that it starts
// itself (one busy process of the lowest priority per core) and stops. Last, the CPU that apphost
// uses while an application waits on a 5-second timer. Exits with 1 when a figure is over its
// limit. --against-itself runs the minimal embedder in apphost's place, to show the spread of the
// method. Where a machine's speed swings from one process to the next more than within one, as on
// a shared virtual machine, many short runs measure better than a few long ones. From a Release
// build:
//   scripts/build release --target startup_bench && build/release/bench/startup/startup_bench
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

// Loop workloads may take this much longer than in the minimal embedder, and start-up and
// peak memory this much more.
constexpr double kLimit = 1.05;
// Of one core, while waiting on a timer.
constexpr double kIdlePercentLimit = 0.1;

struct Run {
  double wall_ms = 0;
  double peak_kib = 0;
  double reported_ms = -1;  // elapsed_ms=... printed by the script, if any
  double idle_cpu_ms = -1;  // idle_cpu_ms=... printed by the idle script
  int status = -1;
};

Run RunOnce(const std::string& executable, const std::string& script) {
  int out[2];
  if (pipe(out) != 0) std::exit(1);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::vector<char*> argv{const_cast<char*>(executable.c_str()), const_cast<char*>(script.c_str()),
                          nullptr};
  const auto started = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
    std::fprintf(stderr, "cannot start %s\n", executable.c_str());
    std::exit(1);
  }
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string text;
  char buffer[4096];
  ssize_t got;
  while ((got = read(out[0], buffer, sizeof buffer)) > 0) text.append(buffer, got);
  close(out[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  Run run;
  run.wall_ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  run.peak_kib = static_cast<double>(usage.ru_maxrss);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  const std::size_t at = text.rfind("elapsed_ms=");
  if (at != std::string::npos) run.reported_ms = std::atof(text.c_str() + at + 11);
  const std::size_t idle_at = text.rfind("idle_cpu_ms=");
  if (idle_at != std::string::npos) run.idle_cpu_ms = std::atof(text.c_str() + idle_at + 12);
  return run;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

struct Pair {
  std::vector<Run> host;
  std::vector<Run> minimal;
};

// The host under test: apphost, or with --against-itself the minimal embedder again, which shows
// how far apart two runs of one host fall on this machine.
const char* g_host = APPHOST_PATH;

Pair RunSideBySide(const std::string& script, int rounds) {
  Pair pair;
  for (int i = 0; i < rounds; ++i) {
    // Which one runs first alternates, so that neither always follows a pause.
    if (i % 2 == 0) {
      pair.host.push_back(RunOnce(g_host, script));
      pair.minimal.push_back(RunOnce(MINIMAL_EMBEDDER_PATH, script));
    } else {
      pair.minimal.push_back(RunOnce(MINIMAL_EMBEDDER_PATH, script));
      pair.host.push_back(RunOnce(g_host, script));
    }
    if (pair.host.back().status != 0 || pair.minimal.back().status != 0) {
      std::fprintf(stderr, "%s failed (status %d / %d)\n", script.c_str(), pair.host.back().status,
                   pair.minimal.back().status);
      std::exit(1);
    }
  }
  return pair;
}

template <typename Field>
bool Report(const char* what, const Pair& pair, Field field, const char* unit, double limit) {
  std::vector<double> host;
  std::vector<double> minimal;
  std::vector<double> ratios;
  for (std::size_t i = 0; i < pair.host.size(); ++i) {
    host.push_back(field(pair.host[i]));
    minimal.push_back(field(pair.minimal[i]));
    ratios.push_back(host.back() / minimal.back());
  }
  const double ratio = Median(ratios);
  const bool ok = ratio <= limit;
  std::printf("%-34s apphost %9.2f %s  minimal %9.2f %s  ratio %5.3f (limit %.2f) %s\n", what,
              Median(host), unit, Median(minimal), unit, ratio, limit, ok ? "ok" : "OVER");
  return ok;
}

// One busy process of the lowest priority per core, for as long as it lives.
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

// A start-up cannot be repeated within one process, so it gets this many times the rounds.
constexpr int kStartUpRoundsFactor = 3;

// Every side-by-side figure once; true when all are within their limits.
bool RunAll(const std::string& scripts, int rounds) {
  bool all_ok = true;
  const Pair empty = RunSideBySide(scripts + "empty.js", rounds * kStartUpRoundsFactor);
  all_ok &= Report(
      "start-up and exit, wall time", empty, [](const Run& r) { return r.wall_ms; }, "ms ", kLimit);
  all_ok &= Report(
      "start-up and exit, peak memory", empty, [](const Run& r) { return r.peak_kib; }, "KiB",
      kLimit);
  const auto reported = [](const Run& r) { return r.reported_ms; };
  all_ok &= Report("20,000 chained setImmediate", RunSideBySide(scripts + "immediates.js", rounds),
                   reported, "ms ", kLimit);
  all_ok &= Report("2,000 async reads of 4 KiB", RunSideBySide(scripts + "file_reads.js", rounds),
                   reported, "ms ", kLimit);
  all_ok &=
      Report("2,000 fs.promises.readFile", RunSideBySide(scripts + "file_promise_reads.js", rounds),
             reported, "ms ", kLimit);
  all_ok &= Report("1,000 keep-alive HTTP requests",
                   RunSideBySide(scripts + "http_requests.js", rounds), reported, "ms ", kLimit);
  return all_ok;
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 61;
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--against-itself") {
      g_host = MINIMAL_EMBEDDER_PATH;
    } else {
      rounds = std::max(1, std::atoi(argv[i]));
    }
  }
  if (g_host != std::string_view(APPHOST_PATH)) {
    std::printf("the minimal embedder against itself (in the apphost column):\n");
  }
  // A line at a time, so that a long run shows its figures as they come.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  const std::string scripts = std::string(APPHOST_SOURCE_DIR) + "/bench/startup/scripts/";
  bool all_ok = true;

  std::printf("quiet (the machine as it is):\n");
  all_ok &= RunAll(scripts, rounds);
  {
    const BackgroundLoad load;
    std::printf("under load (%zu busy processes of the lowest priority):\n", load.size());
    all_ok &= RunAll(scripts, rounds);
  }

  const Run idle = RunOnce(g_host, scripts + "idle_timer.js");
  const Run minimal_idle = RunOnce(MINIMAL_EMBEDDER_PATH, scripts + "idle_timer.js");
  // The script measures the wait itself, so start-up is not counted.
  const auto percent = [](const Run& run) { return 100.0 * run.idle_cpu_ms / run.reported_ms; };
  const bool idle_ok =
      idle.status == 0 && idle.idle_cpu_ms >= 0 && percent(idle) < kIdlePercentLimit;
  std::printf(
      "%-34s %.2f ms CPU in %.0f ms = %.3f %% of one core (minimal %.3f %%; limit %.1f %%) %s\n",
      "waiting on a 5-second timer", idle.idle_cpu_ms, idle.reported_ms, percent(idle),
      percent(minimal_idle), kIdlePercentLimit, idle_ok ? "ok" : "OVER");
  all_ok &= idle_ok;
  return all_ok ? 0 : 1;
}
