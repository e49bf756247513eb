// FrameRegistry: the live frames by their process and routing identifiers, so that a frame
// named to scripts can be found again. The page layer adds a frame when it is made and
// removes it before it is destroyed. Main thread only.
#pragma once

#include <cstdint>

#include "platform/content/pages/frame.h"

namespace content {

class FrameRegistry {
 public:
  // A frame whose identifiers are taken already replaces the earlier one.
  static void Add(Frame* frame);
  // Nothing happens unless `frame` is the one listed under its identifiers.
  static void Remove(Frame* frame);
  [[nodiscard]] static Frame* Find(int32_t process_id, int32_t routing_id);
};

}  // namespace content
