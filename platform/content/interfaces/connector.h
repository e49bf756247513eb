// Connector: serves one message-pipe end on one sequence. It sends messages through the end and
// hands incoming ones, in order, to its receiver from tasks posted to that sequence (never
// inside a sender's call); once the peer has closed and every earlier message was handed over,
// it runs its connection-error handler once. While paused it hands over nothing and reports
// nothing; the messages wait in the pipe. Create, use and destroy it on the sequence of its
// task poster; destroying it closes the end unless the end was passed back first.
#pragma once

#include <deque>
#include <memory>

#include "platform/content/pipes/message_pipe_handle.h"
#include "platform/content/pipes/message_receiver.h"
#include "platform/content/pipes/pipe_message.h"
#include "platform/tasks/callbacks/run_once_callback.h"
#include "platform/tasks/callbacks/weak_pointer_factory.h"
#include "platform/tasks/loop/task_poster.h"

namespace content {

class Connector final : private MessageReceiver::Batch {
 public:
  enum class SendPolicy { kSingleThreadedSend = 0 };

  // At most this many messages are handed over per task, so that other tasks run between
  // batches when a receiver keeps its own queue full.
  static constexpr int kMessagesPerTask = 1000;

  // `name` is a static text that names the connector in diagnostics.
  Connector(MessagePipeHandle handle, SendPolicy policy, std::shared_ptr<tasks::TaskPoster> poster,
            const char* name);
  Connector(const Connector&) = delete;
  Connector& operator=(const Connector&) = delete;
  ~Connector();

  void set_incoming_receiver(MessageReceiver* receiver) { receiver_ = receiver; }
  void set_connection_error_handler(tasks::RunOnceClosure handler) {
    error_handler_ = std::move(handler);
  }
  void PauseIncomingMethodCallProcessing() { paused_ = true; }
  // Messages that arrived meanwhile are handed over from a posted task.
  void ResumeIncomingMethodCallProcessing();

  // Sends through the end; false when the end is gone or the peer has closed.
  bool Accept(PipeMessage* message);
  // Stops serving the end and hands it back; messages not yet handed over stay queued in it.
  [[nodiscard]] MessagePipeHandle PassMessagePipe();
  [[nodiscard]] bool is_valid() const { return handle_.is_valid(); }
  [[nodiscard]] const MessagePipeHandle& handle() const { return handle_; }
  [[nodiscard]] const char* name() const { return name_; }

 private:
  void ScheduleRead();
  void ReadMessages();
  // MessageReceiver::Batch: hands over at most kMessagesPerTask messages.
  void HandOver() override;

  MessagePipeHandle handle_;
  // Messages ReadMessages took from the pipe in one batch and has not handed over yet; empty
  // whenever no ReadMessages runs (each batch holds at most what one task hands over).
  std::deque<PipeMessage> incoming_;
  const std::shared_ptr<tasks::TaskPoster> poster_;
  const char* const name_;
  MessageReceiver* receiver_ = nullptr;
  tasks::RunOnceClosure error_handler_;
  bool paused_ = false;
  tasks::WeakPointerFactory<Connector> weak_factory_{this};
};

}  // namespace content
