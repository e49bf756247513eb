// TraceCategoryFilter: which categories a trace records, from a comma-separated list of
// patterns ('*' and '?' wildcards). "-pattern" excludes; with no including pattern every
// category not excluded is recorded. Categories named "disabled-by-default-..." are only
// recorded when a pattern that itself starts with that prefix includes them. A category group
// ("a,b", as the engine names them) is recorded when one of its members is. Plain value.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tasks {

class TraceCategoryFilter {
 public:
  explicit TraceCategoryFilter(std::string_view filter = "");

  [[nodiscard]] bool IsCategoryGroupEnabled(std::string_view group) const;

 private:
  [[nodiscard]] bool IsCategoryEnabled(std::string_view category) const;

  std::vector<std::string> included_;
  std::vector<std::string> excluded_;
};

}  // namespace tasks
