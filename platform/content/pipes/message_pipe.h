// MessagePipe: the shared state of a two-ended message channel inside this process. Each end
// queues, in order, the messages written at the other end; closing an end drops what was queued
// for it and tells the peer, which still reads what had reached it before it learns of the
// close. Notifications are posted to the watching end's task poster, never run inside the
// writer's call. Reached only through MessagePipeHandle; any thread (one lock per pipe).
#pragma once

#include <deque>
#include <memory>
#include <mutex>
#include <utility>

#include "platform/content/pipes/message_pipe_handle.h"
#include "platform/content/pipes/pipe_message.h"
#include "platform/tasks/callbacks/repeatable_callback.h"
#include "platform/tasks/loop/task_poster.h"

namespace content {

class MessagePipe {
 public:
  // The two ends of a new pipe.
  [[nodiscard]] static std::pair<MessagePipeHandle, MessagePipeHandle> Create();

  MessagePipe() = default;
  MessagePipe(const MessagePipe&) = delete;
  MessagePipe& operator=(const MessagePipe&) = delete;
  ~MessagePipe() = default;

  bool Write(int side, PipeMessage message);
  MessagePipeHandle::ReadResult Read(int side, PipeMessage* out);
  MessagePipeHandle::ReadResult ReadMany(int side, size_t most, std::deque<PipeMessage>* out);
  void Unread(int side, std::deque<PipeMessage>* messages);
  void Watch(int side, std::shared_ptr<tasks::TaskPoster> poster, tasks::RepeatableClosure notify);
  void CancelWatch(int side);
  void Close(int side);

 private:
  struct End {
    std::deque<PipeMessage> inbound;  // messages written at the other end
    bool closed = false;
    std::shared_ptr<tasks::TaskPoster> poster;
    tasks::RepeatableClosure notify;
    bool notify_pending = false;  // posted and not yet answered by a Read that found nothing
  };
  struct Notification {
    std::shared_ptr<tasks::TaskPoster> poster;
    tasks::RepeatableClosure notify;
  };

  // mutex_ held: the notification to post for `side`, if it watches and has none pending.
  Notification TakeNotificationLocked(int side);
  static void Post(Notification notification);

  std::mutex mutex_;
  End ends_[2];  // Guarded by mutex_.
};

}  // namespace content
