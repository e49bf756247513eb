/*
 * Checks who hears focus reports, and what the shared manager remembers, when a listener is added
 * twice, taken out in the middle of a report, or gone before the last one.
 */
#include "platform/ui/views/focus_manager.h"

#include <gtest/gtest.h>

#include <vector>

namespace ui {
namespace {

struct Listener final : FocusChangeListener {
  void OnNativeFocusChanged(NativeView focused_now) override {
    heard.push_back(focused_now);
    if (remove_on_hearing != nullptr) {
      FocusManager::Get().RemoveFocusChangeListener(remove_on_hearing);
    }
  }
  std::vector<NativeView> heard;
  FocusChangeListener* remove_on_hearing = nullptr;
};

TEST(FocusManagerTest, ListenersHearEveryFocusChangeUntilTheyLeave) {
  FocusManager& manager = FocusManager::Get();
  Listener first, second;
  first.remove_on_hearing = &second;  // second leaves during the first report
  manager.AddFocusChangeListener(&first);
  manager.AddFocusChangeListener(&second);
  manager.AddFocusChangeListener(&first);  // once only
  manager.OnNativeFocusChanged(7);
  // A report of the view that already has focus is still passed on, so first hears 7 twice.
  manager.OnNativeFocusChanged(7);
  manager.OnNativeFocusChanged(kNullNativeView);
  EXPECT_EQ(manager.focused_native_view(), kNullNativeView);
  // first lives on the stack and the manager does not belong to this test, so first has to leave
  // before the test returns.
  manager.RemoveFocusChangeListener(&first);
  manager.OnNativeFocusChanged(9);
  EXPECT_EQ(first.heard, (std::vector<NativeView>{7, 7, kNullNativeView}));
  EXPECT_TRUE(second.heard.empty());
  EXPECT_EQ(manager.focused_native_view(), 9u);
}

}  // namespace
}  // namespace ui
