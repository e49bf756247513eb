// ComparisonTable: collects timed measurements, each beside its baseline, and prints them as
// ratios with their goals. Add a row per comparison; Print() writes the table to stdout and
// returns whether every goal was met. One thread.
#pragma once

#include <string>
#include <vector>

namespace bench {

class ComparisonTable {
 public:
  enum class Goal {
    // Baseline time over ours (a throughput ratio) must be at least `goal`.
    kThroughputAtLeast,
    // Our time over the baseline's must be at most `goal`.
    kTimeAtMost,
    // Our time over the baseline's must be below `goal`.
    kTimeBelow,
  };

  void Add(std::string name, double seconds, std::string baseline_name, double baseline_seconds,
           Goal goal, double goal_ratio);
  // True when every row meets its goal.
  bool Print() const;

 private:
  struct Row {
    std::string name;
    double seconds;
    std::string baseline_name;
    double baseline_seconds;
    Goal goal;
    double goal_ratio;
  };

  std::vector<Row> rows_;
};

}  // namespace bench
