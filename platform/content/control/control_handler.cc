/*
 * Runs a LineChannel on the reader thread's stack, so that an unfinished line goes when reading
 * ends.
 */
#include "platform/content/control/control_handler.h"

#include "platform/content/control/line_channel.h"

namespace content {

ControlHandler::ControlHandler(int fd, tasks::RepeatableClosure on_quit)
    : fd_(fd), on_quit_(std::move(on_quit)) {}

ControlHandler::~ControlHandler() { Stop(); }

bool ControlHandler::Start() {
  // The body uses this object, which outlives it because the destructor joins.
  return reader_.Start([this](int stop_fd) {
    LineChannel channel(fd_, stop_fd, on_quit_);
    [[maybe_unused]] const bool stopped = channel.ReadUntilEnd();
  });
}

void ControlHandler::Stop() { reader_.Stop(); }

}  // namespace content
