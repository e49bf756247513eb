// FeatureList: the process's feature flags, built from comma-separated lists of enabled and
// disabled feature names. A name in both lists counts as disabled. Process-wide; built and
// read on the main thread.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tasks {
class CommandLine;
}

namespace host {

inline constexpr char kEnableFeaturesSwitch[] = "enable-features";
inline constexpr char kDisableFeaturesSwitch[] = "disable-features";
// Features the host never runs with, whatever the command line says.
inline constexpr const char* kAlwaysDisabledFeatures[] = {
    "BackgroundTimerThrottling", "IdleFrameSuspension", "SpeculativePageWarmUp"};

// What a feature is when neither list names it.
enum class FeatureDefault { kDisabled, kEnabled };

class FeatureList {
 public:
  [[nodiscard]] static FeatureList& Instance();

  void Clear();
  void Initialize(std::string_view enabled, std::string_view disabled);

  // `default_state` decides when the feature is in neither list.
  [[nodiscard]] bool IsEnabled(std::string_view feature, FeatureDefault default_state) const;
  [[nodiscard]] const std::vector<std::string>& enabled() const { return enabled_; }
  [[nodiscard]] const std::vector<std::string>& disabled() const { return disabled_; }

 private:
  FeatureList() = default;

  std::vector<std::string> enabled_;
  std::vector<std::string> disabled_;
};

// Rebuilds the process's feature list from the two switches, with the always-disabled
// features added to the disabled list.
void InitializeFeatureList(const tasks::CommandLine& command_line);

}  // namespace host
