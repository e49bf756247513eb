// TrialRegistry: which group the process is in for each named trial. Filled from text of the
// form "Trial1/GroupA/Trial2/GroupB". Owned by ApplicationServices; main thread only.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace host {

inline constexpr char kForceTrialsSwitch[] = "force-trials";

class TrialRegistry {
 public:
  TrialRegistry() = default;
  TrialRegistry(const TrialRegistry&) = delete;
  TrialRegistry& operator=(const TrialRegistry&) = delete;

  // All or nothing: false, with the registry unchanged, when the text is not pairs of
  // non-empty names. An empty text is accepted and adds nothing.
  [[nodiscard]] bool FillFromText(std::string_view text);

  [[nodiscard]] std::optional<std::string> GroupOf(std::string_view trial) const;

 private:
  std::map<std::string, std::string, std::less<>> groups_;
};

// Hands the trial switch's value to `registry`; a malformed value is logged and ignored.
void InitializeTrialRegistry(TrialRegistry& registry, const std::string& switch_value);

}  // namespace host
