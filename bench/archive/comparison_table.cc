/*
 * Rows are kept in the order they were added and judged only while printing. Each row's goal picks
 * which time is divided by which, how the ratio is compared and how it is worded, and the verdicts
 * fold into one result. An empty table counts as met.
 */
#include "bench/archive/comparison_table.h"

#include <cstdio>
#include <utility>

namespace bench {

void ComparisonTable::Add(std::string name, double seconds, std::string baseline_name,
                          double baseline_seconds, Goal goal, double goal_ratio) {
  rows_.push_back(
      {std::move(name), seconds, std::move(baseline_name), baseline_seconds, goal, goal_ratio});
}

bool ComparisonTable::Print() const {
  bool all_met = true;
  for (const Row& row : rows_) {
    double ratio = 0;
    bool met = false;
    const char* form = "";
    switch (row.goal) {
      case Goal::kThroughputAtLeast:
        // The baseline is on top, so larger is better: 2 s against a baseline of 3 s gives 1.50.
        ratio = row.baseline_seconds / row.seconds;
        met = ratio >= row.goal_ratio;
        form = "throughput x%.2f (goal >= %.2f)";
        break;
      case Goal::kTimeAtMost:
        ratio = row.seconds / row.baseline_seconds;
        met = ratio <= row.goal_ratio;
        form = "time x%.2f (goal <= %.2f)";
        break;
      case Goal::kTimeBelow:
        ratio = row.seconds / row.baseline_seconds;
        met = ratio < row.goal_ratio;
        form = "time x%.2f (goal < %.2f)";
        break;
    }
    all_met = all_met && met;
    std::printf("%-52s %10.3f ms | %-48s %10.3f ms | ", row.name.c_str(), row.seconds * 1e3,
                row.baseline_name.c_str(), row.baseline_seconds * 1e3);
    // The verdict uses the unrounded ratio: 1.004 against a goal of at most 1 prints as 1.00 and
    // MISSED.
    std::printf(form, ratio, row.goal_ratio);
    std::printf(" %s\n", met ? "met" : "MISSED");
  }
  return all_met;
}

}  // namespace bench
