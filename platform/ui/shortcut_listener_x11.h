// ShortcutListenerX11: the ShortcutListener on the X server named by DISPLAY, through xcb.
// It connects on the first registration. An accelerator becomes passive grabs of its key with
// its modifiers on the root window, one for each combination of Caps Lock and Num Lock, so
// that presses match whatever the lock keys are; a key that another client grabbed is refused.
// The connection's descriptor is watched by the main thread's MessageLoop: requests are
// flushed before the loop waits and every queued event is taken after each wake-up. Without a
// display, or once the connection is lost, registrations fail and one warning is logged.
// Main thread only; the main thread's MessageLoop must outlive the connection.
#pragma once

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/tasks/descriptor_watch.h"
#include "platform/tasks/weak_pointer_factory.h"
#include "platform/ui/shortcut_listener.h"
#include "platform/ui/toolkit_libraries.h"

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
  struct ConnectionDeleter {
    void operator()(xcb_connection_t* connection) const { Xcb()->xcb_disconnect(connection); }
  };
  struct KeySymbolsDeleter {
    void operator()(xcb_key_symbols_t* symbols) const { Xcb()->xcb_key_symbols_free(symbols); }
  };
  struct EventDeleter {
    void operator()(xcb_generic_event_t* event) const { free(event); }
  };
  using Event = std::unique_ptr<xcb_generic_event_t, EventDeleter>;

  // True when a usable connection exists or could be made now.
  bool EnsureConnection();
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
  void Ungrab(const std::vector<KeyGrab>& grabs);

  void BeforeWait();
  void OnConnectionReady(tasks::DescriptorReadiness readiness);
  // Handles the events taken before the wait and every event queued now, in order.
  void DispatchEvents();
  void HandleKeyPress(const xcb_key_press_event_t& press);

  std::unique_ptr<xcb_connection_t, ConnectionDeleter> connection_;
  std::unique_ptr<xcb_key_symbols_t, KeySymbolsDeleter> key_symbols_;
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
  // No display, or the connection was lost: registrations fail from then on.
  bool unavailable_ = false;
  bool warned_ = false;
  bool shut_down_ = false;
  tasks::WeakPointerFactory<ShortcutListenerX11> weak_factory_{this};
};

}  // namespace ui
