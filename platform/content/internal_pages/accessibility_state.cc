/*
 * Creates the single state on first use and never deletes it; Reset repeats the header's member
 * initializers, so a changed default belongs in both.
 */
#include "platform/content/internal_pages/accessibility_state.h"

namespace content {

AccessibilityState& AccessibilityState::Get() {
  static auto* const state = new AccessibilityState();
  return *state;
}

void AccessibilityState::Reset() {
  mode_flags_ = 0;
  available_ = true;
  screen_reader_reported_ = false;
  logs_events_ = false;
}

}  // namespace content
