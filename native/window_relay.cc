/*
 * Hangs a WindowRelay on a content object as user data, at most once: a second Attach keeps the
 * first relay and drops the new window pointer, and From gives null before the first.
 */
#include "native/window_relay.h"

#include <memory>

namespace host {
namespace {

// Its address is the user-data key.
constexpr char kWindowRelayKey = 0;

}  // namespace

void WindowRelay::Attach(tasks::UserDataHost* content, tasks::WeakPointer<NativeWindow> window) {
  if (content->GetUserData(&kWindowRelayKey) != nullptr) return;
  content->SetUserData(&kWindowRelayKey,
                       std::unique_ptr<WindowRelay>(new WindowRelay(std::move(window))));
}

WindowRelay* WindowRelay::From(const tasks::UserDataHost* content) {
  return static_cast<WindowRelay*>(content->GetUserData(&kWindowRelayKey));
}

}  // namespace host
