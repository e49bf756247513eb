/*
 * Splits the filter text once into including and excluding patterns, then tests the members of a
 * category group against them one by one. Exclusion is checked first, so it wins when both kinds
 * of pattern match.
 */
#include "platform/tasks/tracing/trace_category_filter.h"

#include <algorithm>

#include "platform/tasks/strings/pattern_match.h"
#include "platform/tasks/strings/string_split.h"

namespace tasks {
namespace {

constexpr std::string_view kDisabledByDefaultPrefix = "disabled-by-default-";

bool MatchesAny(std::string_view category, const std::vector<std::string>& patterns) {
  return std::any_of(patterns.begin(), patterns.end(), [category](const std::string& pattern) {
    return MatchPattern(category, pattern);
  });
}

}  // namespace

TraceCategoryFilter::TraceCategoryFilter(std::string_view filter) {
  for (std::string& pattern :
       SplitString(filter, ",", SplitWhitespace::kTrim, SplitParts::kNonEmpty)) {
    if (pattern.starts_with('-')) {
      // A lone "-" is ignored and does not count as an including pattern.
      if (pattern.size() > 1) excluded_.push_back(pattern.substr(1));
    } else {
      included_.push_back(std::move(pattern));
    }
  }
}

bool TraceCategoryFilter::IsCategoryEnabled(std::string_view category) const {
  if (MatchesAny(category, excluded_)) return false;
  if (category.starts_with(kDisabledByDefaultPrefix)) {
    // "*" would match these names too, so the pattern's own prefix is tested first:
    // "disabled-by-default-*" enables them, "*" does not.
    return std::any_of(included_.begin(), included_.end(), [category](const std::string& pattern) {
      return pattern.starts_with(kDisabledByDefaultPrefix) && MatchPattern(category, pattern);
    });
  }
  // MatchesAny is false for an empty list, hence the separate test: the filter "-a" leaves "b"
  // enabled.
  return included_.empty() || MatchesAny(category, included_);
}

bool TraceCategoryFilter::IsCategoryGroupEnabled(std::string_view group) const {
  const std::vector<std::string> members =
      SplitString(group, ",", SplitWhitespace::kTrim, SplitParts::kNonEmpty);
  // A group without members, such as "" or ",", is not enabled under any filter.
  return std::any_of(members.begin(), members.end(),
                     [this](const std::string& member) { return IsCategoryEnabled(member); });
}

}  // namespace tasks
