#include "platform/content/pipes/message_pipe.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "platform/tasks/logging/source_location.h"

namespace content {

std::pair<MessagePipeHandle, MessagePipeHandle> MessagePipe::Create() {
  auto pipe = std::make_shared<MessagePipe>();
  return {MessagePipeHandle(pipe, 0), MessagePipeHandle(pipe, 1)};
}

MessagePipe::Notification MessagePipe::TakeNotificationLocked(int side) {
  End& end = ends_[side];
  if (end.closed || end.notify_pending || !end.poster) return {};
  end.notify_pending = true;
  return {end.poster, end.notify};
}

void MessagePipe::Post(Notification notification) {
  if (!notification.poster) return;
  notification.poster->PostTask(tasks::SourceLocation::Current(),
                                tasks::RunOnceClosure(std::move(notification.notify)));
}

bool MessagePipe::Write(int side, PipeMessage message) {
  Notification notification;
  {
    const std::lock_guard<std::mutex> hold(mutex_);
    End& peer = ends_[1 - side];
    // A refused message is destroyed after the lock is released: the ends it carries close.
    if (ends_[side].closed || peer.closed) return false;
    peer.inbound.push_back(std::move(message));
    notification = TakeNotificationLocked(1 - side);
  }
  Post(std::move(notification));
  return true;
}

MessagePipeHandle::ReadResult MessagePipe::Read(int side, PipeMessage* out) {
  const std::lock_guard<std::mutex> hold(mutex_);
  End& end = ends_[side];
  if (!end.inbound.empty()) {
    *out = std::move(end.inbound.front());
    end.inbound.pop_front();
    return MessagePipeHandle::ReadResult::kMessage;
  }
  end.notify_pending = false;
  return ends_[1 - side].closed ? MessagePipeHandle::ReadResult::kPeerClosed
                                : MessagePipeHandle::ReadResult::kEmpty;
}

MessagePipeHandle::ReadResult MessagePipe::ReadMany(int side, size_t most,
                                                    std::deque<PipeMessage>* out) {
  const std::lock_guard<std::mutex> hold(mutex_);
  End& end = ends_[side];
  if (!end.inbound.empty()) {
    if (end.inbound.size() <= most && out->empty()) {
      // The common case: the whole queue changes hands without touching a message.
      end.inbound.swap(*out);
    } else {
      const auto last =
          end.inbound.begin() + static_cast<std::ptrdiff_t>(std::min(most, end.inbound.size()));
      out->insert(out->end(), std::make_move_iterator(end.inbound.begin()),
                  std::make_move_iterator(last));
      end.inbound.erase(end.inbound.begin(), last);
    }
    return MessagePipeHandle::ReadResult::kMessage;
  }
  end.notify_pending = false;
  return ends_[1 - side].closed ? MessagePipeHandle::ReadResult::kPeerClosed
                                : MessagePipeHandle::ReadResult::kEmpty;
}

void MessagePipe::Unread(int side, std::deque<PipeMessage>* messages) {
  if (messages->empty()) return;
  const std::lock_guard<std::mutex> hold(mutex_);
  std::deque<PipeMessage>& inbound = ends_[side].inbound;
  if (inbound.empty()) {
    inbound.swap(*messages);
  } else {
    inbound.insert(inbound.begin(), std::make_move_iterator(messages->begin()),
                   std::make_move_iterator(messages->end()));
    messages->clear();
  }
}

void MessagePipe::Watch(int side, std::shared_ptr<tasks::TaskPoster> poster,
                        tasks::RepeatableClosure notify) {
  Notification notification;
  {
    const std::lock_guard<std::mutex> hold(mutex_);
    End& end = ends_[side];
    end.poster = std::move(poster);
    end.notify = std::move(notify);
    end.notify_pending = false;
    if (!end.inbound.empty() || ends_[1 - side].closed) notification = TakeNotificationLocked(side);
  }
  Post(std::move(notification));
}

void MessagePipe::CancelWatch(int side) {
  Notification dropped;
  const std::lock_guard<std::mutex> hold(mutex_);
  End& end = ends_[side];
  // The closure may hold the last reference to its receiver: it goes after the lock.
  dropped.notify = std::move(end.notify);
  dropped.poster = std::move(end.poster);
  end.notify_pending = false;
}

void MessagePipe::Close(int side) {
  std::deque<PipeMessage> dropped;
  Notification stale;
  Notification notification;
  {
    const std::lock_guard<std::mutex> hold(mutex_);
    End& end = ends_[side];
    end.closed = true;
    dropped.swap(end.inbound);
    stale.notify = std::move(end.notify);
    stale.poster = std::move(end.poster);
    notification = TakeNotificationLocked(1 - side);
  }
  Post(std::move(notification));
  // `dropped` goes here, unlocked: the ends inside those messages close in turn.
}

}  // namespace content
