#include "core/trial_registry.h"

#include <vector>

#include "platform/tasks/logging/log_message.h"
#include "platform/tasks/strings/string_split.h"

namespace host {

bool TrialRegistry::FillFromText(std::string_view text) {
  // Drops one trailing slash: "A/B/" reads as "A/B", and "/" alone counts as empty.
  if (!text.empty() && text.back() == '/') text.remove_suffix(1);
  if (text.empty()) return true;
  const std::vector<std::string> parts =
      tasks::SplitString(text, "/", tasks::SplitWhitespace::kKeep, tasks::SplitParts::kAll);
  if (parts.size() % 2 != 0) return false;
  for (const std::string& part : parts) {
    // "A//B/C" splits into four parts, an even count, but its empty second part rejects it.
    if (part.empty()) return false;
  }
  // A repeated trial takes its last group: "A/x/A/y" leaves A in y.
  for (std::size_t i = 0; i < parts.size(); i += 2) groups_[parts[i]] = parts[i + 1];
  return true;
}

std::optional<std::string> TrialRegistry::GroupOf(std::string_view trial) const {
  const auto found = groups_.find(trial);
  if (found == groups_.end()) return std::nullopt;
  return found->second;
}

void InitializeTrialRegistry(TrialRegistry& registry, const std::string& switch_value) {
  if (!registry.FillFromText(switch_value)) {
    TASKS_LOG(kWarning) << "ignoring --" << kForceTrialsSwitch << "=" << switch_value
                        << ": expected Trial/Group pairs";
  }
}

}  // namespace host
