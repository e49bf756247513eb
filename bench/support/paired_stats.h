// Statistics for benchmarks that run their own path and an anchor alternately: the median, min
// and max of a list of figures, and PairedRatios, which keeps one ratio per round (ours over the
// anchor's, times or rates alike) and prints its median beside a goal, saying OVER when the goal
// is missed. An empty list has no median: Summarize returns nothing rather than reading past
// the end. Header only; one thread.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

namespace bench {

struct Summary {
  double median = 0;
  double min = 0;
  double max = 0;
  std::size_t count = 0;
};

// The median of an even count is the mean of the two middle figures.
[[nodiscard]] inline std::optional<Summary> Summarize(std::vector<double> values) {
  if (values.empty()) return std::nullopt;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  const double median =
      values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
  return Summary{median, values.front(), values.back(), values.size()};
}

// The median, or 0 for an empty list.
[[nodiscard]] inline double Median(std::vector<double> values) {
  const std::optional<Summary> summary = Summarize(std::move(values));
  return summary ? summary->median : 0;
}

// Which side of the goal the median ratio must fall on.
enum class Goal {
  kAtMost,   // times: ours over the anchor's must not exceed the goal
  kAtLeast,  // rates: ours over the anchor's must reach the goal
};

class PairedRatios {
 public:
  // One round's figures, measured back to back; the anchor's must be positive.
  void Add(double ours, double anchor) {
    ours_.push_back(ours);
    anchor_.push_back(anchor);
    ratios_.push_back(ours / anchor);
  }

  [[nodiscard]] std::optional<Summary> ours() const { return Summarize(ours_); }
  [[nodiscard]] std::optional<Summary> anchor() const { return Summarize(anchor_); }
  [[nodiscard]] std::optional<Summary> ratios() const { return Summarize(ratios_); }

  // True when the median ratio meets the goal; no rounds never meet it.
  [[nodiscard]] bool Meets(Goal goal, double limit) const {
    const std::optional<Summary> summary = ratios();
    if (!summary) return false;
    return goal == Goal::kAtMost ? summary->median <= limit : summary->median >= limit;
  }

  // One line: "<label> ratio 1.234 [1.100-1.400] of N rounds (goal <= 1.30) ok" or "... OVER".
  bool Print(const char* label, Goal goal, double limit) const {
    const std::optional<Summary> summary = ratios();
    const bool ok = Meets(goal, limit);
    if (!summary) {
      std::printf("%s no rounds (goal %s %.2f) OVER\n", label,
                  goal == Goal::kAtMost ? "<=" : ">=", limit);
      return false;
    }
    std::printf("%s ratio %.3f [%.3f-%.3f] of %zu rounds (goal %s %.2f) %s\n", label,
                summary->median, summary->min, summary->max, summary->count,
                goal == Goal::kAtMost ? "<=" : ">=", limit, ok ? "ok" : "OVER");
    return ok;
  }

 private:
  std::vector<double> ours_;
  std::vector<double> anchor_;
  std::vector<double> ratios_;
};

}  // namespace bench
