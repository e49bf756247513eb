// Runs scripts/ports.js in apphost, where the host's message ports and the runtime's own
// MessageChannel (worker_threads) live in one process and are both delivered by apphost's own
// main pump, and reads back its per-round rates: small objects ({a: 1, b: "x"}) in batches of
// 1,000, one message at a time (each sent from the handler of the one before), 1 MiB
// ArrayBuffers (copied) in batches of 20, and a two-way ping-pong. The two kinds alternate
// within every round. Prints, for each workload, the median rates and the median of the rounds'
// rate ratios (ours over the runtime's), with min and max, beside the goal; exits with 1 when a
// goal is missed. Usage: message_port_bench [rounds] [small messages] [large messages]

#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bench/support/paired_stats.h"
#include "tests/support/process_runner.h"

namespace {

constexpr double kGoal = 1.05;

// The workloads in the order they print, and what each names.
constexpr struct {
  const char* name;
  const char* label;
} kWorkloads[] = {
    {"small-batches", "{a: 1, b: \"x\"} in batches of 1,000"},
    {"one-at-a-time", "one message at a time           "},
    {"large-buffers", "1 MiB ArrayBuffers, batches of 20"},
    {"ping-pong", "two-way ping-pong               "},
};

// The script's standard output; exits when apphost fails.
std::string RunScript(const std::vector<std::string>& arguments) {
  const host::testing::ProcessResult result = host::testing::RunProcess(arguments);
  if (result.exit_code != 0) {
    std::fprintf(stderr, "apphost failed (status %d):\n%s%s", result.exit_code, result.out.c_str(),
                 result.err.c_str());
    std::exit(2);
  }
  return result.out;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string rounds = argc > 1 ? argv[1] : "15";
  const std::string small_messages = argc > 2 ? argv[2] : "100000";
  const std::string large_messages = argc > 3 ? argv[3] : "400";
  const std::string text =
      RunScript({APPHOST_PATH, APPHOST_SOURCE_DIR "/bench/message_port/scripts/ports.js", rounds,
                 small_messages, large_messages});
  std::map<std::string, bench::PairedRatios> rates;
  std::istringstream lines(text);
  std::string name;
  double ours = 0;
  double theirs = 0;
  while (lines >> name >> ours >> theirs) rates[name].Add(ours, theirs);

  std::printf("apphost, one process, %s rounds; messages per second (medians)\n", rounds.c_str());
  std::printf("%-34s %12s %12s\n", "", "host ports", "runtime's");
  bool ok = true;
  for (const auto& workload : kWorkloads) {
    const bench::PairedRatios& pair = rates[workload.name];
    if (!pair.ratios()) {
      std::fprintf(stderr, "no rounds of %s\n", workload.name);
      return 2;
    }
    std::printf("%-34s %12.0f %12.0f\n", workload.label, pair.ours()->median,
                pair.anchor()->median);
    ok = pair.Print("                                  ", bench::Goal::kAtLeast, kGoal) && ok;
  }
  return ok ? 0 : 1;
}
