/*
 * Turns the command line into at most one running handler: the control-handler switch is tested
 * first and wins, so a port given beside it is not even parsed.
 */
#include "core/control_channel.h"

#include <optional>
#include <string>

#include "core/path_lookup.h"
#include "platform/content/control/control_handler.h"
#include "platform/content/control/port_handler.h"
#include "platform/tasks/logging/log_message.h"
#include "platform/tasks/strings/command_line.h"

namespace host {

// Defined here, where both handler types are complete, because the unique_ptr members cannot
// delete a type that is only forward-declared.
ControlChannel::ControlChannel() = default;

ControlChannel::~ControlChannel() = default;

void ControlChannel::Start(const tasks::CommandLine& command_line,
                           const tasks::RepeatableClosure& on_quit) {
  if (command_line.HasSwitch(kControlHandlerSwitch)) {
    control_ = std::make_unique<content::ControlHandler>(0, on_quit);
    if (!control_->Start()) TASKS_LOG(kError) << "could not start the control handler";
    return;
  }
  if (!command_line.HasSwitch(kControlPortSwitch)) return;
  const std::string text = command_line.GetSwitchValue(kControlPortSwitch);
  int port = -1;
  // These checks keep std::stoi from throwing: five digits give at most 99999, which fits an int.
  // "80a" or an empty value leaves -1, while "70000" is parsed and then fails the range test; "0"
  // passes both.
  if (!text.empty() && text.size() <= 5 && text.find_first_not_of("0123456789") == text.npos) {
    port = std::stoi(text);
  }
  if (port < 0 || port > 65535) {
    TASKS_LOG(kError) << "ignoring --" << kControlPortSwitch << "=" << text
                      << ": not a port number";
    return;
  }
  const std::optional<tasks::FilePath> directory = LookUpPath(kUserDataDirectoryKey);
  if (!directory) {
    TASKS_LOG(kError) << "ignoring --" << kControlPortSwitch << ": no user-data directory";
    return;
  }
  port_ = std::make_unique<content::PortHandler>(port, *directory, on_quit);
  // The handler logs why it could not start.
  if (!port_->Start()) port_.reset();
}

}  // namespace host
