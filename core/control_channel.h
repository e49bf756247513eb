// ControlChannel: whichever of the two control channels the command line asks for, the
// control handler on standard input (--control-handler) or the control port
// (--control-port=N, with its port file in the user-data directory); neither when the
// command line names none. It owns the one handler it starts, which stops when the channel is
// destroyed. Start, use and destroy it on the main thread; the handler's quit request comes
// back through `on_quit` on the thread the handler calls back on.
#pragma once

#include <memory>

#include "platform/tasks/callbacks/repeatable_callback.h"

namespace tasks {
class CommandLine;
}

namespace content {
class ControlHandler;
class PortHandler;
}  // namespace content

namespace host {

inline constexpr char kControlHandlerSwitch[] = "control-handler";
inline constexpr char kControlPortSwitch[] = "control-port";

class ControlChannel {
 public:
  ControlChannel();
  ControlChannel(const ControlChannel&) = delete;
  ControlChannel& operator=(const ControlChannel&) = delete;
  ~ControlChannel();

  // Logs, and starts nothing, when the switch's value or the handler is unusable.
  void Start(const tasks::CommandLine& command_line, const tasks::RepeatableClosure& on_quit);

 private:
  std::unique_ptr<content::ControlHandler> control_;
  std::unique_ptr<content::PortHandler> port_;
};

}  // namespace host
