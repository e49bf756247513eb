// startup_bench [rounds] [--against-itself] [--start-up-only]: apphost against a minimal embedder
// of the same libnode, run side by side (alternating, `rounds` times each, default 61; start-up
// three times as often). Prints the medians and the median of the rounds' ratios with their min and
// max beside the goal: start-up and exit of an empty script (wall time; the time from the end of
// the main script to the process's end apart; peak memory against bare_embedder, the runtime's own
// main, which runs in the same rounds), the time from the last callback of an application that
// ends 200 ms after its start to the process's end, and the time of four event-loop workloads as
// the scripts measure it themselves; first on the machine as it is, then again under a background
// load that it starts itself (one busy process of the lowest priority per core) and stops. Last,
// the CPU that apphost uses while an application waits on a 5-second timer. Exits with 1 when a
// figure is over its limit. --against-itself runs the minimal embedder in apphost's place, to show
// the spread of the method. Where a machine's speed swings from one process to the next more than
// within one, as on a shared virtual machine, many short runs measure better than a few long ones.
// From a Release build:
//   scripts/build release --target startup_bench && build/release/bench/startup/startup_bench
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "bench/support/background_load.h"
#include "bench/support/paired_stats.h"

extern char** environ;

namespace {

// Loop workloads and the whole start-up may take this much longer than in the minimal embedder.
constexpr double kLimit = 1.05;
// From the end of the main script to the end of the process, against the minimal embedder.
constexpr double kExitLimit = 1.1;
// Peak memory of an empty application against the bare anchor.
constexpr double kMemoryLimit = 1.03;
// Of one core, while waiting on a timer.
constexpr double kIdlePercentLimit = 0.1;

struct Run {
  double wall_ms = 0;
  double peak_kib = 0;
  double reported_ms = -1;  // elapsed_ms=... printed by the script, if any
  double exit_ms = -1;      // from done_ns=... printed by the script to the process's end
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
  const auto ended = std::chrono::steady_clock::now();
  Run run;
  run.wall_ms = std::chrono::duration<double, std::milli>(ended - started).count();
  run.peak_kib = static_cast<double>(usage.ru_maxrss);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  const std::size_t at = text.rfind("elapsed_ms=");
  if (at != std::string::npos) run.reported_ms = std::atof(text.c_str() + at + 11);
  const std::size_t idle_at = text.rfind("idle_cpu_ms=");
  if (idle_at != std::string::npos) run.idle_cpu_ms = std::atof(text.c_str() + idle_at + 12);
  // The script reads the same monotonic clock as steady_clock.
  const std::size_t done_at = text.rfind("done_ns=");
  if (done_at != std::string::npos) {
    const double done_ns = std::strtod(text.c_str() + done_at + 8, nullptr);
    const double ended_ns = static_cast<double>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(ended.time_since_epoch()).count());
    run.exit_ms = (ended_ns - done_ns) / 1e6;
  }
  return run;
}

// The runs of each program, round by round.
using Rounds = std::vector<std::vector<Run>>;

// The host under test: apphost, or with --against-itself the minimal embedder again, which shows
// how far apart two runs of one host fall on this machine.
const char* g_host = APPHOST_PATH;
// --start-up-only: the empty script's figures alone, quiet and loaded.
bool g_start_up_only = false;

Rounds RunSideBySide(const std::vector<const char*>& programs, const std::string& script,
                     int rounds) {
  Rounds runs(programs.size());
  for (int i = 0; i < rounds; ++i) {
    // Which one runs first turns every round, so that none always follows a pause.
    for (std::size_t k = 0; k < programs.size(); ++k) {
      const std::size_t which = (i + k) % programs.size();
      runs[which].push_back(RunOnce(programs[which], script));
      if (runs[which].back().status != 0) {
        std::fprintf(stderr, "%s failed on %s (status %d)\n", programs[which], script.c_str(),
                     runs[which].back().status);
        std::exit(1);
      }
    }
  }
  return runs;
}

// The medians of both and the median of the rounds' ratios host/anchor with their min and
// max, against `limit` (none when 0).
template <typename Field>
bool Report(const char* what, const char* host_name, const std::vector<Run>& host_runs,
            const char* anchor, const std::vector<Run>& anchor_runs, Field field, const char* unit,
            double limit) {
  bench::PairedRatios ratios;
  for (std::size_t i = 0; i < host_runs.size(); ++i) {
    ratios.Add(field(host_runs[i]), field(anchor_runs[i]));
  }
  char label[160];
  std::snprintf(label, sizeof label, "%-34s %-7s %9.2f %s  %-7s %9.2f %s ", what, host_name,
                ratios.ours() ? ratios.ours()->median : 0, unit, anchor,
                ratios.anchor() ? ratios.anchor()->median : 0, unit);
  if (limit > 0) return ratios.Print(label, bench::Goal::kAtMost, limit);
  if (const auto summary = ratios.ratios()) {
    std::printf("%s ratio %.3f [%.3f-%.3f] of %zu rounds (no goal)\n", label, summary->median,
                summary->min, summary->max, summary->count);
  }
  return true;
}

// A start-up cannot be repeated within one process, so it gets this many times the rounds.
constexpr int kStartUpRoundsFactor = 3;

// Every side-by-side figure once; true when all are within their limits.
bool RunAll(const std::string& scripts, int rounds) {
  bool all_ok = true;
  const Rounds empty = RunSideBySide({g_host, MINIMAL_EMBEDDER_PATH, BARE_EMBEDDER_PATH},
                                     scripts + "empty.js", rounds * kStartUpRoundsFactor);
  const std::vector<Run>& host = empty[0];
  const std::vector<Run>& minimal = empty[1];
  const std::vector<Run>& bare = empty[2];
  const auto wall = [](const Run& r) { return r.wall_ms; };
  const auto exit = [](const Run& r) { return r.exit_ms; };
  const auto peak = [](const Run& r) { return r.peak_kib; };
  all_ok &= Report("start-up and exit, wall time", "apphost", host, "minimal", minimal, wall, "ms ",
                   kLimit);
  all_ok &= Report("main script done to process gone", "apphost", host, "minimal", minimal, exit,
                   "ms ", kExitLimit);
  all_ok &= Report("start-up and exit, peak memory", "apphost", host, "bare", bare, peak, "KiB",
                   kMemoryLimit);
  Report("start-up and exit, peak memory", "minimal", minimal, "bare", bare, peak, "KiB", 0);
  // Within about 100 ms of a process's fifth thread start the kernel may still hold its address
  // space, and then frees it in a worker of its own after the process is gone. An empty script
  // ends inside that time in some runs (the minimal embedder starts its threads 30 ms later than
  // apphost, so in more of them), which takes the freeing out of its exit. An application that
  // runs for longer frees it within its exit, as this one does.
  const Rounds late = RunSideBySide({g_host, MINIMAL_EMBEDDER_PATH}, scripts + "late_exit.js",
                                    rounds * kStartUpRoundsFactor);
  all_ok &= Report("last callback at 200 ms to gone", "apphost", late[0], "minimal", late[1], exit,
                   "ms ", kExitLimit);
  if (g_start_up_only) return all_ok;
  const auto reported = [](const Run& r) { return r.reported_ms; };
  const auto workload = [&](const char* what, const char* script) {
    const Rounds runs = RunSideBySide({g_host, MINIMAL_EMBEDDER_PATH}, scripts + script, rounds);
    return Report(what, "apphost", runs[0], "minimal", runs[1], reported, "ms ", kLimit);
  };
  all_ok &= workload("20,000 chained setImmediate", "immediates.js");
  all_ok &= workload("2,000 async reads of 4 KiB", "file_reads.js");
  all_ok &= workload("2,000 fs.promises.readFile", "file_promise_reads.js");
  all_ok &= workload("1,000 keep-alive HTTP requests", "http_requests.js");
  return all_ok;
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 61;
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--against-itself") {
      g_host = MINIMAL_EMBEDDER_PATH;
    } else if (std::string_view(argv[i]) == "--start-up-only") {
      g_start_up_only = true;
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
    const bench::BackgroundLoad load;
    std::printf("under load (%zu busy processes of the lowest priority):\n", load.size());
    all_ok &= RunAll(scripts, rounds);
  }

  if (g_start_up_only) return all_ok ? 0 : 1;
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
