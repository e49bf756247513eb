/*
 * Passes each operation on a watch to the pump by id, holding the pump only weakly. Every call
 * locks the pointer for its own duration, so the pump cannot vanish midway, and once it is gone
 * the calls do nothing or return false.
 */
#include "platform/tasks/loop/descriptor_watch.h"

#include <utility>

#include "platform/tasks/loop/message_pump.h"

namespace tasks {

DescriptorWatch::DescriptorWatch(std::weak_ptr<MessagePump> pump, std::uint64_t id)
    : pump_(std::move(pump)), id_(id) {}

// A moved-from weak_ptr is empty, so the source's destructor finds no pump and cannot remove the
// watch that now belongs here.
DescriptorWatch::DescriptorWatch(DescriptorWatch&& other) noexcept
    : pump_(std::move(other.pump_)), id_(std::exchange(other.id_, 0)) {}

DescriptorWatch& DescriptorWatch::operator=(DescriptorWatch&& other) noexcept {
  if (this != &other) {
    // Must come before the id is overwritten, or this handle could no longer remove its old watch.
    Stop();
    pump_ = std::move(other.pump_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

DescriptorWatch::~DescriptorWatch() { Stop(); }

bool DescriptorWatch::IsActive() const {
  const std::shared_ptr<MessagePump> pump = pump_.lock();
  return pump && pump->IsWatchActive(id_);
}

void DescriptorWatch::Stop() {
  if (const std::shared_ptr<MessagePump> pump = pump_.lock()) pump->RemoveWatch(id_);
  pump_.reset();
  id_ = 0;
}

bool DescriptorWatch::SetReadiness(DescriptorReadiness readiness) {
  const std::shared_ptr<MessagePump> pump = pump_.lock();
  return pump && pump->SetReadiness(id_, readiness);
}

void DescriptorWatch::SetDeadline(std::optional<TaskClock::time_point> deadline) {
  if (const std::shared_ptr<MessagePump> pump = pump_.lock()) pump->SetDeadline(id_, deadline);
}

void DescriptorWatch::SetBeforeWait(RepeatableClosure hook) {
  if (const std::shared_ptr<MessagePump> pump = pump_.lock()) {
    pump->SetBeforeWait(id_, std::move(hook));
  }
}

}  // namespace tasks
