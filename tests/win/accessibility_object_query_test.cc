// An assistive technology's query turns accessibility on only after a screen reader was
// reported, and the application hears of it once.
#include <gtest/gtest.h>

#include "core/application_observer.h"
#include "core/application_services.h"
#include "platform/content/internal_pages/accessibility_state.h"
#include "platform/tasks/callbacks/bind.h"
#include "win/accessibility_object_query_linux.h"
#include "win/runtime_integration_linux.h"

namespace host {
namespace {

// Counts the notices an application observer gets while accessibility queries arrive. A query made
// before a screen reader is reported changes nothing; afterwards the first one sets the complete
// mode and notifies, and a repeat adds no second notice.
class Counter : public ApplicationObserver {
 public:
  void OnAccessibilityChanged() override { ++changes; }
  int changes = 0;
};

TEST(AccessibilityObjectQueryTest, EnablesOnceAfterAScreenReaderIsReported) {
  ApplicationServices services(tasks::BindRepeatable(
      [](RuntimeIntegration::Kind kind) { return CreateRuntimeIntegration(kind, {}); }));
  Counter counter;
  services.application()->AddObserver(&counter);
  content::AccessibilityState& state = content::AccessibilityState::Get();
  // The state is shared by the whole process, so it is cleared here and again at the end.
  state.Reset();

  HandleAccessibilityObjectQuery();
  EXPECT_EQ(state.mode_flags(), 0u);
  EXPECT_EQ(counter.changes, 0);

  state.set_screen_reader_reported(true);
  HandleAccessibilityObjectQuery();
  HandleAccessibilityObjectQuery();
  EXPECT_EQ(state.mode_flags(), content::AccessibilityState::kComplete);
  EXPECT_EQ(counter.changes, 1);

  // The counter is declared after the services and so destroyed first; it must not still be
  // registered then.
  services.application()->RemoveObserver(&counter);
  state.Reset();
}

}  // namespace
}  // namespace host
