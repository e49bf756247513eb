// XServerConnector: connects to the X server named by DISPLAY without letting a server that
// never finishes the connection set-up (or answers it with junk) hold the caller. xcb's connect
// waits for the server's set-up answer without a limit, so it runs on a helper thread of its own
// and Connect waits for it at most a deadline. An attempt that outlives its deadline stays
// pending: the next Connect takes its connection if it has arrived meanwhile and otherwise
// fails at once, without waiting again; a connection that arrives after the connector is gone
// is closed by its helper thread. Without DISPLAY, Connect fails at once. One owner; the owner's
// thread only.
#pragma once

#include <xcb/xcb.h>

#include <chrono>
#include <memory>

#include "platform/ui/base/toolkit_libraries.h"

namespace ui {

class XServerConnector {
 public:
  using Connection = UniquePtr<xcb_connection_t, &XcbLibrary::xcb_disconnect>;

  enum class Status {
    kConnected,
    // No server, refused, or its set-up answer cannot be read.
    kFailed,
    // The server has not finished the set-up within the deadline, now or in an earlier call.
    kNoAnswer,
    // The set-up lacks the screen that DISPLAY names.
    kNoScreen,
  };
  struct Result {
    Status status = Status::kFailed;
    Connection connection;  // set for kConnected
    xcb_window_t root = XCB_NONE;
  };

  XServerConnector() = default;
  XServerConnector(const XServerConnector&) = delete;
  XServerConnector& operator=(const XServerConnector&) = delete;
  ~XServerConnector();

  // Needs the X client library (Xcb() not null).
  [[nodiscard]] Result Connect(std::chrono::milliseconds deadline);

  // What one attempt's helper thread shares with the connector.
  struct Attempt;

 private:
  // For an attempt that is done.
  [[nodiscard]] static Result Take(Attempt& attempt);

  // The attempt whose deadline passed while its helper thread still waits; null when none.
  std::shared_ptr<Attempt> pending_;
};

}  // namespace ui
