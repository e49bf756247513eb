#include "platform/content/pages/widget_host.h"

#include <algorithm>

namespace content {
namespace {

std::vector<WidgetHost*>& Hosts() {
  static auto* const hosts = new std::vector<WidgetHost*>();
  return *hosts;
}

}  // namespace

WidgetHost::WidgetHost(RenderProcess* process, PageViewHost* view)
    : process_(process), view_(view) {
  Hosts().push_back(this);
}

WidgetHost::~WidgetHost() { std::erase(Hosts(), this); }

std::vector<WidgetHost*> WidgetHost::All() { return Hosts(); }

void WidgetHost::AddKeyPressCallback(const KeyPressCallback& callback) {
  key_press_callbacks_.push_back(callback);
}

void WidgetHost::RemoveKeyPressCallback(const KeyPressCallback& callback) {
  const auto it = std::ranges::find(key_press_callbacks_, callback);
  if (it != key_press_callbacks_.end()) {
    key_press_callbacks_.erase(it);
  }
}

bool WidgetHost::HandleKeyPress(const NativeKeyboardEvent& event) {
  // A callback may remove itself or others; walk a snapshot and skip the ones gone since.
  const std::vector<KeyPressCallback> snapshot = key_press_callbacks_;
  for (const KeyPressCallback& callback : snapshot) {
    if (std::ranges::find(key_press_callbacks_, callback) == key_press_callbacks_.end()) {
      continue;
    }
    if (callback.Run(event)) {
      return true;
    }
  }
  return false;
}

}  // namespace content
