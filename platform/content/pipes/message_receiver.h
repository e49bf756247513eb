// MessageReceiver: what a Connector hands each incoming message to, on the connector's
// sequence. The receiver may destroy the connector inside Accept.
#pragma once

#include "platform/content/pipes/pipe_message.h"

namespace content {

class MessageReceiver {
 public:
  virtual ~MessageReceiver() = default;
  // True when the message was taken and delivered.
  virtual bool Accept(PipeMessage* message) = 0;
};

}  // namespace content
