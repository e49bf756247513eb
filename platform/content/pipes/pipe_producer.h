// PipeProducer: the writing end of a data pipe. Move-only; destroying or resetting it closes
// the end, which ends the stream for the consumer once it has read what was written. One
// thread at a time may use it; the consumer may be on another.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/content/pipes/io_result.h"
#include "platform/content/pipes/pipe_buffer.h"

namespace content {

class PipeProducer {
 public:
  PipeProducer() = default;
  explicit PipeProducer(std::shared_ptr<PipeBuffer> buffer);
  PipeProducer(PipeProducer&&) noexcept = default;
  PipeProducer& operator=(PipeProducer&& other) noexcept;
  ~PipeProducer();

  [[nodiscard]] bool is_valid() const { return buffer_ != nullptr; }
  void Reset();

  // `count` is the byte count asked for in and the count written out.
  [[nodiscard]] IoResult Write(const void* data, uint32_t* count,
                               PipeBuffer::WriteMode mode = PipeBuffer::WriteMode::kPlain);
  [[nodiscard]] IoResult BeginWrite(void** buffer, uint32_t* available);
  [[nodiscard]] IoResult EndWrite(uint32_t written);

  // For PipeWatcher.
  [[nodiscard]] const std::shared_ptr<PipeBuffer>& buffer() const { return buffer_; }

 private:
  std::shared_ptr<PipeBuffer> buffer_;
};

}  // namespace content
