// The fixture of the form-suggestion popup view's tests: a message loop, a shown frame window
// as the parent widget, the frame's widget host that takes key presses, and a list controller
// with three lines (the middle one without a label) placed under a field of the window.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/content/pages/widget_host.h"
#include "platform/tasks/loop/message_loop.h"
#include "platform/tasks/loop/run_loop.h"
#include "platform/ui/accessibility/ax_event_notifier.h"
#include "platform/ui/views/view.h"
#include "platform/ui/views/widget.h"
#include "tests/support/list_suggestion_controller.h"
#include "views/suggestion_popup_view.h"

namespace host {

// Tells whether a view has been deleted.
class DeletionWatch final : public ui::ViewObserver {
 public:
  explicit DeletionWatch(ui::View* view) : view_(view) { view_->AddObserver(this); }
  ~DeletionWatch() {
    if (!deleted_) view_->RemoveObserver(this);
  }
  [[nodiscard]] bool deleted() const { return deleted_; }

  void OnViewIsDeleting(ui::View& observed) override {
    observed.RemoveObserver(this);
    deleted_ = true;
  }

 private:
  ui::View* const view_;
  bool deleted_ = false;
};

struct AXEventRecord {
  const ui::View* view;
  int event;
  friend bool operator==(const AXEventRecord&, const AXEventRecord&) = default;
};

class SuggestionPopupTest : public ::testing::Test, public ui::AXEventObserver {
 protected:
  SuggestionPopupTest() : controller_({u"alpha", u"beta", u"gamma"}, {u"first", u"", u"third"}) {
    parent_.Init(nullptr);
    parent_.SetBounds(ui::Rect{50, 60, 400, 300});
    parent_.Show();
    controller_.set_widget_host(&frame_host_);
    controller_.FitPopupTo(kPopupOrigin);
    ui::AXEventNotifier::Get().AddObserver(this);
  }
  ~SuggestionPopupTest() override {
    ui::AXEventNotifier::Get().RemoveObserver(this);
    controller_.TeardownNativeView();
    tasks::RunLoop().RunUntilIdle();
    parent_.Close();
  }

  SuggestionPopupView* MakeView(ui::Widget* parent) {
    auto* view = new SuggestionPopupView(&controller_, parent);
    controller_.set_view(view);
    return view;
  }
  // A popup of `controller`'s lines under the field, shown over the parent window.
  SuggestionPopupView* ShowPopupFor(ListSuggestionController& controller) {
    controller.set_widget_host(&frame_host_);
    controller.FitPopupTo(kPopupOrigin);
    auto* view = new SuggestionPopupView(&controller, &parent_);
    controller.set_view(view);
    view->Show();
    return view;
  }
  SuggestionPopupView* ShowPopup() { return ShowPopupFor(controller_); }
  // Hides the popup and lets its widget delete it.
  static void HideAndSettle(ListSuggestionController& controller) {
    controller.TeardownNativeView();
    tasks::RunLoop().RunUntilIdle();
  }
  void HideAndSettle() { HideAndSettle(controller_); }

  [[nodiscard]] bool PressKey(int32_t windows_key_code) {
    content::NativeKeyboardEvent key;
    key.event.windows_key_code = windows_key_code;
    return frame_host_.HandleKeyPress(key);
  }
  [[nodiscard]] bool Hidden() const { return controller_.view() == nullptr; }

  // ui::AXEventObserver:
  void OnViewEvent(ui::View& view, int event, ui::AXNativeEvent native_event) override {
    EXPECT_EQ(native_event, ui::AXNativeEvent::kSend);
    ax_events_.push_back(AXEventRecord{&view, event});
  }

  static constexpr ui::Point kPopupOrigin{60, 90};

  tasks::MessageLoop loop_;
  ui::Widget parent_;
  content::WidgetHost frame_host_{nullptr, nullptr};
  ListSuggestionController controller_;
  std::vector<AXEventRecord> ax_events_;
};

}  // namespace host
