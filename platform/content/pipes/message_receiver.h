// MessageReceiver: what a Connector hands each incoming message to, on the connector's
// sequence. The receiver may destroy the connector inside Accept.
#pragma once

#include "platform/content/pipes/pipe_message.h"

namespace content {

class MessageReceiver {
 public:
  // The connector's hand-over of the messages of one task, each through Accept, in order.
  class Batch {
   public:
    virtual void HandOver() = 0;

   protected:
    ~Batch() = default;
  };

  virtual ~MessageReceiver() = default;
  // True when the message was taken and delivered.
  virtual bool Accept(PipeMessage* message) = 0;
  // Runs `batch.HandOver()`. A receiver whose messages share set-up (scopes, look-ups) makes it
  // here once around the hand-over; Accept may destroy the connector, and then the batch ends.
  virtual void AcceptBatch(Batch& batch) { batch.HandOver(); }
};

}  // namespace content
