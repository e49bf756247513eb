// AssociatedInterfaceRegistry: the interfaces that one side of a frame's channel serves to the
// other, by name: the binder of a name takes the pipe end of each request for it. Main thread.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/content/pipes/message_pipe_handle.h"
#include "platform/tasks/callbacks/repeatable_callback.h"

namespace content {

class AssociatedInterfaceRegistry {
 public:
  using Binder = tasks::RepeatableCallback<void(MessagePipeHandle)>;

  // False, and the first binder stays, when the name has one already.
  bool AddInterface(std::string name, Binder binder);
  void RemoveInterface(std::string_view name);
  // Hands *handle to the name's binder; false, and *handle left to the caller, for a name
  // nobody serves.
  [[nodiscard]] bool TryBindInterface(std::string_view name, MessagePipeHandle* handle);

 private:
  std::map<std::string, Binder, std::less<>> binders_;
};

}  // namespace content
