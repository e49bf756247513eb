// WindowRelay: the record that lets a content object (a page, a frame) find the native window
// that shows it. It is kept in the content object's user data under one key and holds a weak
// reference, so a window that has gone is simply not found. UI thread only.
#pragma once

#include "platform/tasks/callbacks/user_data.h"
#include "platform/tasks/callbacks/user_data_host.h"
#include "platform/tasks/callbacks/weak_pointer.h"

namespace host {

class NativeWindow;

class WindowRelay final : public tasks::UserData {
 public:
  // Attaches a relay to `window` unless the content object has one already, which is kept.
  static void Attach(tasks::UserDataHost* content, tasks::WeakPointer<NativeWindow> window);
  // The content object's relay, or null.
  [[nodiscard]] static WindowRelay* From(const tasks::UserDataHost* content);

  [[nodiscard]] const tasks::WeakPointer<NativeWindow>& window() const { return window_; }

 private:
  explicit WindowRelay(tasks::WeakPointer<NativeWindow> window) : window_(std::move(window)) {}

  tasks::WeakPointer<NativeWindow> window_;
};

}  // namespace host
