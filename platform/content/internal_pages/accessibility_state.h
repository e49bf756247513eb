// AccessibilityState: the content engine's process-wide accessibility state: the mode flags
// that say which parts of the accessibility trees are built, whether accessibility is
// available at all, whether the system reported an assistive technology, and whether
// accessibility events are logged. UI thread only.
#pragma once

#include <cstdint>

namespace content {

class AccessibilityState {
 public:
  // Mode flags.
  static constexpr uint32_t kNativeTrees = 1u << 0;
  static constexpr uint32_t kPageTrees = 1u << 1;
  static constexpr uint32_t kTextRuns = 1u << 2;
  static constexpr uint32_t kReaderDetection = 1u << 3;
  static constexpr uint32_t kMarkup = 1u << 4;
  static constexpr uint32_t kImageLabels = 1u << 7;
  // What enabling accessibility for an assistive technology turns on.
  static constexpr uint32_t kComplete = kNativeTrees | kPageTrees | kTextRuns | kReaderDetection;

  AccessibilityState(const AccessibilityState&) = delete;
  AccessibilityState& operator=(const AccessibilityState&) = delete;

  [[nodiscard]] static AccessibilityState& Get();

  [[nodiscard]] uint32_t mode_flags() const { return mode_flags_; }
  void AddModeFlags(uint32_t flags) { mode_flags_ |= flags; }
  void RemoveModeFlags(uint32_t flags) { mode_flags_ &= ~flags; }
  // Turns on the complete mode.
  void Enable() { AddModeFlags(kComplete); }

  [[nodiscard]] bool is_available() const { return available_; }
  void set_available(bool available) { available_ = available; }

  [[nodiscard]] bool screen_reader_reported() const { return screen_reader_reported_; }
  void set_screen_reader_reported(bool reported) { screen_reader_reported_ = reported; }

  [[nodiscard]] bool logs_events() const { return logs_events_; }
  void set_logs_events(bool logs) { logs_events_ = logs; }

  // Back to the start state: nothing on, available, nothing reported.
  void Reset();

 private:
  AccessibilityState() = default;

  uint32_t mode_flags_ = 0;
  bool available_ = true;
  bool screen_reader_reported_ = false;
  bool logs_events_ = false;
};

}  // namespace content
