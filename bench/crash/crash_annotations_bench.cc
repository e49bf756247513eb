// Times the annotation store: setting a key that exists (a short value), clearing it, and
// GetCrashAnnotations with 100 keys set. Prints ns per operation, the median of five rounds.
// Usage: crash_annotations_bench [operations per round]
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "bench/support/paired_stats.h"
#include "common/process/crash_annotations.h"

namespace {

constexpr int kRounds = 5;
constexpr int kListedKeys = 100;

template <typename F>
double MedianNsPerOperation(long operations, F&& operation) {
  std::vector<double> rounds(kRounds);
  for (double& round : rounds) {
    const auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < operations; ++i) operation(i);
    const std::chrono::duration<double, std::nano> elapsed =
        std::chrono::steady_clock::now() - start;
    round = elapsed.count() / static_cast<double>(operations);
  }
  return ::bench::Median(std::move(rounds));
}

}  // namespace

int main(int argc, char** argv) {
  const long operations = argc > 1 ? std::max(1L, std::atol(argv[1])) : 1'000'000;
  // The looked-up key sits behind the others, as the last of 100 keys set.
  for (int i = 0; i < kListedKeys - 1; ++i) {
    host::SetCrashAnnotation("key-" + std::to_string(i), "value of key " + std::to_string(i));
  }
  const std::string key = "key-last";
  const std::string value = "a short value";
  host::SetCrashAnnotation(key, value);

  const double set_ns =
      MedianNsPerOperation(operations, [&](long) { host::SetCrashAnnotation(key, value); });
  const double clear_ns =
      MedianNsPerOperation(operations, [&](long) { host::ClearCrashAnnotation(key); });
  host::SetCrashAnnotation(key, value);
  size_t listed = 0;
  const double list_ns = MedianNsPerOperation(operations / 100 + 1, [&](long) {
    std::map<std::string, std::string> out;
    host::GetCrashAnnotations(&out);
    listed = out.size();
  });
  std::printf("set existing key (100th of 100): %8.1f ns/op\n", set_ns);
  std::printf("clear existing key (100th of 100): %8.1f ns/op\n", clear_ns);
  std::printf("GetCrashAnnotations over %zu keys: %8.1f ns/op\n", listed, list_ns);
  return 0;
}
