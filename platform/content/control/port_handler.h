// PortHandler: the content engine's control channel on a TCP port of the loopback address
// (127.0.0.1 only, so no other host can reach it). Only the user who started the application
// can use it: Start writes the port it got (useful with port 0) and a fresh random token to
// the file "control-port" in its directory (see ControlPortFile), and a connection must send
// that token as its first line within ControlPortLimits::token_time or is closed. After the
// token, each line "quit" runs the callback on the main thread.
//
// Connections are served side by side by a libuv loop on the handler's own thread, so that no
// peer can hold up another: one that stays silent for ControlPortLimits::idle_time is closed,
// and at most ControlPortLimits::connections are open at once; a new one then pushes out the
// oldest that has not sent the token yet, or is closed when all of them have.
//
// Start and stop it on the main thread; Stop (also run by the destructor) closes every
// connection, joins the thread and removes the file.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>

#include "platform/content/control/channel_thread.h"
#include "platform/tasks/callbacks/repeatable_callback.h"
#include "platform/tasks/files/file_path.h"

namespace content {

class ControlPortFile;

struct ControlPortLimits {
  std::chrono::milliseconds token_time{5'000};
  std::chrono::milliseconds idle_time{60'000};
  std::size_t connections = 16;
};

class PortHandler {
 public:
  PortHandler(int port, tasks::FilePath directory, tasks::RepeatableClosure on_quit,
              ControlPortLimits limits = ControlPortLimits());
  PortHandler(const PortHandler&) = delete;
  PortHandler& operator=(const PortHandler&) = delete;
  ~PortHandler();

  // False when the port is out of range or cannot be bound, or when the token or the file
  // cannot be made (logged); nothing then listens.
  [[nodiscard]] bool Start();
  void Stop();

  // The port listened on, once started.
  [[nodiscard]] int port() const { return port_; }

 private:
  class Server;

  int port_;
  const tasks::FilePath directory_;
  const tasks::RepeatableClosure on_quit_;
  const ControlPortLimits limits_;
  std::unique_ptr<Server> server_;
  std::unique_ptr<ControlPortFile> file_;
  ChannelThread thread_;
};

}  // namespace content
