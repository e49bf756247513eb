// Frame: a frame of a page, as far as the host names it to scripts: the frame's own identifier
// and the identifier of the process that renders it. Implemented by the page layer; main
// thread.
#pragma once

#include <cstdint>

namespace content {

class Frame {
 public:
  virtual ~Frame() = default;
  [[nodiscard]] virtual int32_t GetRoutingId() const = 0;
  [[nodiscard]] virtual int32_t GetProcessId() const = 0;
};

}  // namespace content
