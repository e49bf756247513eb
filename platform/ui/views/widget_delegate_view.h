// WidgetDelegateView: a view that is its widget's delegate and contents at once, as popups
// are. The widget hosts it from Init; a widget that owns itself deletes it after closing
// (DeleteDelegate). UI thread only.
#pragma once

#include "platform/ui/views/view.h"
#include "platform/ui/views/widget_delegate.h"

namespace ui {

class WidgetDelegateView : public View, public WidgetDelegate {
 public:
  // WidgetDelegate:
  Widget* GetWidget() override { return View::GetWidget(); }
  View* GetContentsView() override { return this; }
  void DeleteDelegate() override { delete this; }
};

}  // namespace ui
