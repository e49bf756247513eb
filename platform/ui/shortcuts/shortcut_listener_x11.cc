#include "platform/ui/shortcuts/shortcut_listener_x11.h"

#include <X11/keysym.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <utility>

#include "platform/tasks/callbacks/bind.h"
#include "platform/tasks/logging/log_message.h"
#include "platform/tasks/logging/source_location.h"
#include "platform/tasks/loop/current_thread.h"
#include "platform/tasks/loop/main_thread.h"
#include "platform/tasks/loop/message_loop.h"
#include "platform/ui/base/toolkit_libraries.h"
#include "platform/ui/shortcuts/key_symbol_x11.h"

namespace ui {

namespace {

constexpr uint16_t kLockMask = XCB_MOD_MASK_LOCK;
// Long enough for a loaded machine's server, short enough that the application goes on.
constexpr std::chrono::milliseconds kConnectDeadline{2000};

// xcb's replies and errors are the caller's to free.
template <typename T>
using Reply = UniquePtr<T, &free>;

}  // namespace

ShortcutListenerX11::ShortcutListenerX11() = default;

ShortcutListenerX11::~ShortcutListenerX11() { ShutDown(); }

bool ShortcutListenerX11::RegisterAccelerator(const Accelerator& accelerator,
                                              ShortcutListenerObserver* observer) {
  // The listener belongs to the main thread; a worker's module gets no shortcuts.
  if (!tasks::MainThread::IsCurrent()) return false;
  if (const auto found = registrations_.find(accelerator); found != registrations_.end()) {
    return found->second.observer == observer;
  }
  if (!EnsureConnection()) return false;
  std::vector<KeyGrab> grabs;
  if (!Grab(accelerator, &grabs)) {
    // A server that went away since the loop last looked shows it only now: connect again once.
    if (connection_ || !EnsureConnection() || !Grab(accelerator, &grabs)) return false;
  }
  registrations_.emplace(accelerator, Registration{observer, std::move(grabs)});
  return true;
}

void ShortcutListenerX11::UnregisterAccelerator(const Accelerator& accelerator,
                                                ShortcutListenerObserver* observer) {
  if (!tasks::MainThread::IsCurrent()) return;
  const auto found = registrations_.find(accelerator);
  if (found == registrations_.end() || found->second.observer != observer) return;
  Ungrab(found->second.grabs);
  registrations_.erase(found);
}

void ShortcutListenerX11::UnregisterAccelerators(ShortcutListenerObserver* observer) {
  if (!tasks::MainThread::IsCurrent()) return;
  for (auto it = registrations_.begin(); it != registrations_.end();) {
    if (it->second.observer != observer) {
      ++it;
      continue;
    }
    Ungrab(it->second.grabs);
    it = registrations_.erase(it);
  }
}

void ShortcutListenerX11::ShutDown() {
  shut_down_ = true;
  for (const auto& [accelerator, registration] : registrations_) Ungrab(registration.grabs);
  registrations_.clear();
  Disconnect();
}

bool ShortcutListenerX11::EnsureConnection() {
  if (shut_down_ || unavailable_) return false;
  if (connection_) return CheckConnection();
  tasks::MessageLoop* const loop = tasks::MessageLoop::Current();
  if (loop == nullptr) {
    TASKS_LOG(kError) << "Global shortcuts need the main thread's message loop";
    return false;
  }
  if (Xcb() == nullptr) {
    unavailable_ = true;
    WarnOnce("the X client libraries cannot be loaded");
    return false;
  }
  XServerConnector::Result connected = connector_.Connect(kConnectDeadline);
  switch (connected.status) {
    case XServerConnector::Status::kConnected:
      break;
    case XServerConnector::Status::kFailed:
      WarnOnce("cannot connect to the X server named by DISPLAY");
      return false;
    case XServerConnector::Status::kNoAnswer:
      WarnOnce("the X server named by DISPLAY did not answer within 2 s");
      return false;
    case XServerConnector::Status::kNoScreen:
      WarnOnce("the X server has no such screen");
      return false;
  }
  connection_ = std::move(connected.connection);
  root_ = connected.root;
  key_symbols_.reset(Xcb()->xcb_key_symbols_alloc(connection_.get()));
  ReadModifierMapping();
  const tasks::WeakPointer<ShortcutListenerX11> weak_this = weak_factory_.GetWeakPointer();
  watch_ = loop->WatchDescriptor(
      tasks::SourceLocation::Current(), Xcb()->xcb_get_file_descriptor(connection_.get()),
      tasks::DescriptorReadiness::kReadable,
      tasks::BindRepeatable(&ShortcutListenerX11::OnConnectionReady, weak_this));
  if (!watch_.IsActive()) {
    Disconnect();
    WarnOnce("the X connection cannot be watched");
    return false;
  }
  watch_.SetBeforeWait(tasks::BindRepeatable(&ShortcutListenerX11::BeforeWait, weak_this));
  // A new server: its troubles are worth a warning of their own.
  warned_ = false;
  if (!registrations_.empty()) GrabHeldAgain();
  return CheckConnection();
}

void ShortcutListenerX11::ReadModifierMapping() {
  alt_mask_ = XCB_MOD_MASK_1;
  num_lock_mask_ = XCB_MOD_MASK_2;
  super_mask_ = XCB_MOD_MASK_4;
  altgr_mask_ = XCB_MOD_MASK_5;
  xcb_connection_t* const connection = connection_.get();
  const Reply<xcb_get_modifier_mapping_reply_t> reply(Xcb()->xcb_get_modifier_mapping_reply(
      connection, Xcb()->xcb_get_modifier_mapping(connection), nullptr));
  if (!reply) return;
  const xcb_keycode_t* keycodes = Xcb()->xcb_get_modifier_mapping_keycodes(reply.get());
  const int per_modifier = reply->keycodes_per_modifier;
  // Shift, Lock and Control (0 to 2) are fixed.
  for (int modifier = 3; modifier < 8; ++modifier) {
    const auto mask = static_cast<uint16_t>(1u << modifier);
    for (int i = 0; i < per_modifier; ++i) {
      const xcb_keycode_t keycode = keycodes[modifier * per_modifier + i];
      if (keycode == 0) continue;
      for (int column = 0; column < 4; ++column) {
        const xcb_keysym_t symbol =
            Xcb()->xcb_key_symbols_get_keysym(key_symbols_.get(), keycode, column);
        if (symbol == XK_Num_Lock) num_lock_mask_ = mask;
        if (symbol == XK_Alt_L || symbol == XK_Alt_R) alt_mask_ = mask;
        if (symbol == XK_Super_L || symbol == XK_Super_R) super_mask_ = mask;
        if (symbol == XK_ISO_Level3_Shift || symbol == XK_Mode_switch) altgr_mask_ = mask;
      }
    }
  }
}

bool ShortcutListenerX11::CheckConnection() {
  if (connection_ && !Xcb()->xcb_connection_has_error(connection_.get())) return true;
  if (connection_) WarnOnce("the connection to the X server was lost");
  Disconnect();
  return false;
}

void ShortcutListenerX11::Disconnect() {
  watch_.Stop();
  taken_events_.clear();
  key_symbols_.reset();
  connection_.reset();
  root_ = XCB_NONE;
  // What is held stays held, to be grabbed again on the next connection.
  for (auto& [accelerator, registration] : registrations_) registration.grabs.clear();
}

void ShortcutListenerX11::WarnOnce(const char* reason) {
  if (warned_) return;
  warned_ = true;
  TASKS_LOG(kWarning) << "Global shortcuts are not available: " << reason
                      << " (they need an X server, on Wayland through XWayland)";
}

uint16_t ShortcutListenerX11::ToXModifiers(int32_t modifiers) const {
  uint16_t mask = 0;
  if (modifiers & kShiftDown) mask |= XCB_MOD_MASK_SHIFT;
  if (modifiers & kControlDown) mask |= XCB_MOD_MASK_CONTROL;
  if (modifiers & kAltDown) mask |= alt_mask_;
  if (modifiers & kSuperDown) mask |= super_mask_;
  if (modifiers & kAltGrDown) mask |= altgr_mask_;
  return mask;
}

std::array<uint16_t, 4> ShortcutListenerX11::LockVariants() const {
  return {0, kLockMask, num_lock_mask_, static_cast<uint16_t>(kLockMask | num_lock_mask_)};
}

bool ShortcutListenerX11::Grab(const Accelerator& accelerator, std::vector<KeyGrab>* grabs) {
  PendingGrabs pending;
  return RequestGrabs(accelerator, &pending) && FinishGrabs(pending, grabs);
}

bool ShortcutListenerX11::RequestGrabs(const Accelerator& accelerator, PendingGrabs* pending) {
  const uint32_t symbol = KeySymbolFromKeyCode(accelerator.key_code());
  if (symbol == 0) return false;
  const Reply<xcb_keycode_t> keycodes(
      Xcb()->xcb_key_symbols_get_keycode(key_symbols_.get(), symbol));
  if (!CheckConnection() || !keycodes || keycodes.get()[0] == XCB_NO_SYMBOL) return false;
  const uint16_t modifiers = ToXModifiers(accelerator.modifiers());
  for (const xcb_keycode_t* keycode = keycodes.get(); *keycode != XCB_NO_SYMBOL; ++keycode) {
    pending->grabs.push_back({*keycode, modifiers});
    for (const uint16_t locks : LockVariants()) {
      pending->cookies.push_back(
          Xcb()->xcb_grab_key_checked(connection_.get(), 1, root_, modifiers | locks, *keycode,
                                      XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    }
  }
  return true;
}

bool ShortcutListenerX11::FinishGrabs(const PendingGrabs& pending, std::vector<KeyGrab>* grabs) {
  // The requests went out together; the answers are read after all of them.
  bool refused = false;
  for (const xcb_void_cookie_t cookie : pending.cookies) {
    if (!connection_) return false;
    const Reply<xcb_generic_error_t> error(Xcb()->xcb_request_check(connection_.get(), cookie));
    refused = refused || error != nullptr;
  }
  if (refused || !CheckConnection()) {
    // Ungrabbing touches only this client's grabs, never the other client's.
    Ungrab(pending.grabs);
    return false;
  }
  *grabs = pending.grabs;
  return true;
}

void ShortcutListenerX11::Ungrab(const std::vector<KeyGrab>& grabs) {
  if (!connection_ || Xcb()->xcb_connection_has_error(connection_.get())) return;
  for (const KeyGrab& grab : grabs) {
    for (const uint16_t locks : LockVariants()) {
      Xcb()->xcb_ungrab_key(connection_.get(), grab.keycode, root_, grab.modifiers | locks);
    }
  }
  Xcb()->xcb_flush(connection_.get());
}

void ShortcutListenerX11::GrabHeldAgain() {
  Xcb()->xcb_ungrab_key(connection_.get(), XCB_GRAB_ANY, root_, XCB_MOD_MASK_ANY);
  std::vector<std::pair<Registration*, PendingGrabs>> requested;
  size_t lost = 0;
  for (auto& [accelerator, registration] : registrations_) {
    registration.grabs.clear();
    PendingGrabs pending;
    if (RequestGrabs(accelerator, &pending)) {
      requested.emplace_back(&registration, std::move(pending));
    } else {
      ++lost;
    }
  }
  for (auto& [registration, pending] : requested) {
    if (!FinishGrabs(pending, &registration->grabs)) ++lost;
  }
  // They stay registered, and come back if a later mapping gives their keys again.
  if (lost > 0 && connection_) {
    TASKS_LOG(kWarning) << lost
                        << " global shortcuts have no free key on the keyboard as it is now";
  }
}

void ShortcutListenerX11::FollowMappingChange() {
  // A fresh table: a keyboard-mapping request still unanswered may predate the change.
  key_symbols_.reset(Xcb()->xcb_key_symbols_alloc(connection_.get()));
  ReadModifierMapping();
  GrabHeldAgain();
}

void ShortcutListenerX11::BeforeWait() {
  if (!connection_) return;
  Xcb()->xcb_flush(connection_.get());
  // Events read while waiting for a reply would sleep through the wait otherwise.
  while (xcb_generic_event_t* event = Xcb()->xcb_poll_for_queued_event(connection_.get())) {
    taken_events_.emplace_back(event);
  }
  if (!taken_events_.empty() && !dispatch_posted_) {
    dispatch_posted_ = true;
    tasks::CurrentThread::PostTask(
        tasks::SourceLocation::Current(),
        tasks::BindRunOnce(&ShortcutListenerX11::DispatchEvents, weak_factory_.GetWeakPointer()));
  }
}

void ShortcutListenerX11::OnConnectionReady(tasks::DescriptorReadiness) { DispatchEvents(); }

void ShortcutListenerX11::DispatchEvents() {
  dispatch_posted_ = false;
  if (!connection_) return;
  std::vector<Event> events = std::move(taken_events_);
  taken_events_.clear();
  // One read of the connection, then what it brought: a second read would only find the socket
  // empty before the first press is handled. Bytes that the read left in the socket keep the
  // descriptor readable, so the loop's next wait comes back for them.
  if (xcb_generic_event_t* event = Xcb()->xcb_poll_for_event(connection_.get())) {
    events.emplace_back(event);
    while ((event = Xcb()->xcb_poll_for_queued_event(connection_.get())) != nullptr) {
      events.emplace_back(event);
    }
  }
  CheckConnection();
  // A burst of mapping changes (a new layout brings several) is followed once, before the
  // next press or at the end.
  bool mapping_changed = false;
  for (const Event& event : events) {
    // Observers may register, unregister or shut down the listener while this runs.
    if (!connection_) break;
    const uint8_t type = event->response_type & 0x7f;
    if (type == XCB_MAPPING_NOTIFY) {
      const auto& change = *reinterpret_cast<const xcb_mapping_notify_event_t*>(event.get());
      mapping_changed = mapping_changed || change.request != XCB_MAPPING_POINTER;
    } else if (type == XCB_KEY_PRESS) {
      if (std::exchange(mapping_changed, false)) FollowMappingChange();
      if (!connection_) break;
      HandleKeyPress(*reinterpret_cast<const xcb_key_press_event_t*>(event.get()));
    }
  }
  if (mapping_changed && connection_) FollowMappingChange();
}

void ShortcutListenerX11::HandleKeyPress(const xcb_key_press_event_t& press) {
  const uint16_t relevant =
      XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | alt_mask_ | super_mask_ | altgr_mask_;
  const uint16_t modifiers = press.state & relevant;
  for (const auto& [accelerator, registration] : registrations_) {
    const bool matches =
        std::any_of(registration.grabs.begin(), registration.grabs.end(), [&](const KeyGrab& grab) {
          return grab.keycode == press.detail && grab.modifiers == modifiers;
        });
    if (!matches) continue;
    // The observer may change the registrations; nothing of the map is used after the call.
    const Accelerator pressed = accelerator;
    registration.observer->AcceleratorPressed(pressed);
    return;
  }
}

}  // namespace ui
