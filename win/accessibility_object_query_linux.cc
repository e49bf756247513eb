#include "win/accessibility_object_query_linux.h"

#include "core/application.h"
#include "core/application_services.h"
#include "platform/content/internal_pages/accessibility_state.h"

namespace host {

// Assistive technologies ask again and again; the application hears only of the change.
void HandleAccessibilityObjectQuery() {
  content::AccessibilityState& state = content::AccessibilityState::Get();
  if (!state.screen_reader_reported()) return;
  const uint32_t complete = content::AccessibilityState::kComplete;
  if ((state.mode_flags() & complete) == complete) return;
  state.Enable();
  GetApplication()->NotifyAccessibilityChanged();
}

}  // namespace host
