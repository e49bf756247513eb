// PortHandler: the content engine's control channel on a TCP port of the loopback address
// (127.0.0.1 only, so no other host can reach it). A thread of its own accepts connections
// one at a time and reads lines; each line "quit" runs the callback on the main thread. Once
// listening it writes the port it got (useful with port 0) to the file "control-port" in its
// directory. Start and stop it on the main thread; Stop (also run by the destructor) joins.
#pragma once

#include <filesystem>

#include "platform/content/channel_thread.h"
#include "platform/tasks/repeatable_callback.h"

namespace content {

class PortHandler {
 public:
  PortHandler(int port, std::filesystem::path directory, tasks::RepeatableClosure on_quit);
  PortHandler(const PortHandler&) = delete;
  PortHandler& operator=(const PortHandler&) = delete;
  ~PortHandler();

  // False when the port is out of range or cannot be bound; nothing then listens.
  [[nodiscard]] bool Start();
  void Stop();

  // The port listened on, once started.
  [[nodiscard]] int port() const { return port_; }

 private:
  void Serve(int stop_fd);

  int port_;
  const std::filesystem::path directory_;
  const tasks::RepeatableClosure on_quit_;
  int listen_fd_ = -1;
  ChannelThread server_;
};

}  // namespace content
