#include "platform/content/pages/frame_registry.h"

#include <map>
#include <utility>

namespace content {

namespace {

using FrameKey = std::pair<int32_t, int32_t>;

std::map<FrameKey, Frame*>& Frames() {
  static auto* const frames = new std::map<FrameKey, Frame*>();
  return *frames;
}

FrameKey KeyOf(const Frame* frame) { return {frame->GetProcessId(), frame->GetRoutingId()}; }

}  // namespace

void FrameRegistry::Add(Frame* frame) { Frames()[KeyOf(frame)] = frame; }

void FrameRegistry::Remove(Frame* frame) {
  const auto found = Frames().find(KeyOf(frame));
  if (found != Frames().end() && found->second == frame) Frames().erase(found);
}

Frame* FrameRegistry::Find(int32_t process_id, int32_t routing_id) {
  const auto found = Frames().find({process_id, routing_id});
  return found == Frames().end() ? nullptr : found->second;
}

}  // namespace content
