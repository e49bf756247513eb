/*
 * Turns the two command-line switches into two name lists and answers feature queries from them.
 * InitializeFeatureList has to run before the queries that depend on the switches; until then both
 * lists are empty and each query returns its caller's default.
 */
#include "core/feature_list.h"

#include <algorithm>

#include "platform/tasks/strings/command_line.h"
#include "platform/tasks/strings/string_split.h"

namespace host {
namespace {

std::vector<std::string> SplitNames(std::string_view list) {
  return tasks::SplitString(list, ",", tasks::SplitWhitespace::kTrim, tasks::SplitParts::kNonEmpty);
}

bool Contains(const std::vector<std::string>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

FeatureList& FeatureList::Instance() {
  // Allocated once and never deleted, so references stay valid even while static objects are
  // destroyed at exit.
  static auto* const list = new FeatureList();
  return *list;
}

void FeatureList::Clear() {
  enabled_.clear();
  disabled_.clear();
}

void FeatureList::Initialize(std::string_view enabled, std::string_view disabled) {
  enabled_ = SplitNames(enabled);
  disabled_ = SplitNames(disabled);
}

bool FeatureList::IsEnabled(std::string_view feature, FeatureDefault default_state) const {
  if (Contains(disabled_, feature)) return false;
  if (Contains(enabled_, feature)) return true;
  return default_state == FeatureDefault::kEnabled;
}

void InitializeFeatureList(const tasks::CommandLine& command_line) {
  const std::string enabled = command_line.GetSwitchValue(kEnableFeaturesSwitch);
  std::string disabled = command_line.GetSwitchValue(kDisableFeaturesSwitch);
  for (const char* feature : kAlwaysDisabledFeatures) {
    // The comma goes in front of each name, so an empty switch gives a list starting with ",".
    // SplitNames drops that empty part.
    disabled += ',';
    disabled += feature;
  }
  FeatureList::Instance().Initialize(enabled, disabled);
}

}  // namespace host
