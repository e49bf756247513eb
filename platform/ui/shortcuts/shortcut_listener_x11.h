// ShortcutListenerX11: the ShortcutListener on the X server named by DISPLAY, through xcb.
// It connects on a registration when it has no connection, waiting at most 2 s for the server
// to answer (XServerConnector). An accelerator becomes passive grabs of its key with its
// modifiers on the root window, one for each combination of Caps Lock and Num Lock, so that
// presses match whatever the lock keys are; a key that another client grabbed is refused. When
// the server's keyboard or modifier mapping changes, every held accelerator is grabbed again on
// the keys that now give it. The connection's descriptor is watched by the main thread's
// MessageLoop: requests are flushed before the loop waits and, after each wake-up, the
// connection is read once and every queued event is taken. Without a display registrations
// fail and one warning is logged; a lost connection is logged once, and the next registration
// connects again and grabs the accelerators still held on the new connection.
// Main thread only; the main thread's MessageLoop must outlive the connection.
#pragma once

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/tasks/callbacks/weak_pointer_factory.h"
#include "platform/tasks/loop/descriptor_watch.h"
#include "platform/ui/base/toolkit_libraries.h"
#include "platform/ui/shortcuts/shortcut_listener.h"
#include "platform/ui/shortcuts/x_server_connector.h"

namespace ui {

class ShortcutListenerX11 final : public ShortcutListener {
 public:
  ShortcutListenerX11();
  ~ShortcutListenerX11() override;

  bool RegisterAccelerator(const Accelerator& accelerator,
                           ShortcutListenerObserver* observer) override;
  void UnregisterAccelerator(const Accelerator& accelerator,
                             ShortcutListenerObserver* observer) override;
  void UnregisterAccelerators(ShortcutListenerObserver* observer) override;
  void ShutDown() override;

 private:
  struct KeyGrab {
    xcb_keycode_t keycode;
    uint16_t modifiers;  // without the lock keys
  };
  struct Registration {
    ShortcutListenerObserver* observer;
    std::vector<KeyGrab> grabs;
  };
  // Grab requests sent whose answers are still to be read.
  struct PendingGrabs {
    std::vector<KeyGrab> grabs;
    std::vector<xcb_void_cookie_t> cookies;
  };
  using Event = UniquePtr<xcb_generic_event_t, &free>;

  // True when a usable connection exists or could be made now.
  bool EnsureConnection();
  // Alt, Super, AltGr and Num Lock sit on whichever modifier the server's map puts them.
  void ReadModifierMapping();
  // False, with the connection dropped, when it has failed.
  bool CheckConnection();
  void Disconnect();
  void WarnOnce(const char* reason);

  [[nodiscard]] uint16_t ToXModifiers(int32_t modifiers) const;
  // The modifier masks that make a grab match whatever Caps Lock and Num Lock are.
  [[nodiscard]] std::array<uint16_t, 4> LockVariants() const;
  // Grabs every key that gives the accelerator's key symbol, with every lock combination;
  // all or nothing.
  bool Grab(const Accelerator& accelerator, std::vector<KeyGrab>* grabs);
  // The two halves of Grab, so that many grabs wait for their answers together. False when no
  // key gives the symbol.
  bool RequestGrabs(const Accelerator& accelerator, PendingGrabs* pending);
  bool FinishGrabs(const PendingGrabs& pending, std::vector<KeyGrab>* grabs);
  void Ungrab(const std::vector<KeyGrab>& grabs);
  // Releases every grab of this client and grabs each held accelerator again on the keys that
  // give it now: after a mapping change and on a new connection.
  void GrabHeldAgain();
  void FollowMappingChange();

  void BeforeWait();
  void OnConnectionReady(tasks::DescriptorReadiness readiness);
  // Handles the events taken before the wait and those that one read of the connection brings,
  // in order.
  void DispatchEvents();
  void HandleKeyPress(const xcb_key_press_event_t& press);

  XServerConnector connector_;
  XServerConnector::Connection connection_;
  UniquePtr<xcb_key_symbols_t, &XcbLibrary::xcb_key_symbols_free> key_symbols_;
  xcb_window_t root_ = XCB_NONE;
  uint16_t alt_mask_ = XCB_MOD_MASK_1;
  uint16_t num_lock_mask_ = XCB_MOD_MASK_2;
  uint16_t super_mask_ = XCB_MOD_MASK_4;
  uint16_t altgr_mask_ = XCB_MOD_MASK_5;
  std::map<Accelerator, Registration> registrations_;
  // Events that the library read ahead while the loop was about to wait.
  std::vector<Event> taken_events_;
  bool dispatch_posted_ = false;
  tasks::DescriptorWatch watch_;
  // Without the X client libraries registrations fail from the start.
  bool unavailable_ = false;
  bool warned_ = false;
  bool shut_down_ = false;
  tasks::WeakPointerFactory<ShortcutListenerX11> weak_factory_{this};
};

}  // namespace ui
