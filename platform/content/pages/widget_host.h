// WidgetHost: a drawing surface of a render process, which may be the widget of a page's view
// (a popup has no view). Every live widget host is listed process-wide in order of creation.
// Key presses meant for the page pass its key-press callbacks first, so that a popup shown over
// the page can take them. UI thread only.
#pragma once

#include <vector>

#include "platform/content/input/native_keyboard_event.h"
#include "platform/tasks/callbacks/repeatable_callback.h"

namespace content {

class PageViewHost;
class RenderProcess;

class WidgetHost {
 public:
  // `view` may be null.
  WidgetHost(RenderProcess* process, PageViewHost* view);
  WidgetHost(const WidgetHost&) = delete;
  WidgetHost& operator=(const WidgetHost&) = delete;
  ~WidgetHost();

  // A snapshot of the live widget hosts.
  [[nodiscard]] static std::vector<WidgetHost*> All();

  [[nodiscard]] RenderProcess* process() const { return process_; }
  [[nodiscard]] PageViewHost* view() const { return view_; }

  // Returns true when it consumed the key.
  using KeyPressCallback = tasks::RepeatableCallback<bool(const NativeKeyboardEvent&)>;
  // A callback added twice runs twice; removing takes one of its entries away.
  void AddKeyPressCallback(const KeyPressCallback& callback);
  void RemoveKeyPressCallback(const KeyPressCallback& callback);
  // Runs the callbacks in the order they were added until one consumes the key; callbacks may
  // add and remove callbacks meanwhile (one removed before its turn does not run). True when
  // the key was consumed: the page must not see it.
  [[nodiscard]] bool HandleKeyPress(const NativeKeyboardEvent& event);

 private:
  RenderProcess* const process_;
  PageViewHost* const view_;
  std::vector<KeyPressCallback> key_press_callbacks_;
};

}  // namespace content
