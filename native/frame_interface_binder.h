// The host's handler of the interface requests that frames make of it over their channels: it
// serves each request by the interface's name (the suggestion driver first) and says whether
// it knew the name. InstallFrameInterfaceBinder makes it the content engine's handler; once, at
// start, on the main thread.
#pragma once

#include <string_view>

#include "platform/content/pages/frame.h"
#include "platform/content/pipes/message_pipe_handle.h"

namespace host {

// False, with the end closed, for a name the host does not serve.
[[nodiscard]] bool BindFrameInterface(content::Frame* frame, std::string_view name,
                                      content::MessagePipeHandle end);

void InstallFrameInterfaceBinder();

}  // namespace host
