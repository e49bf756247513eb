// PipeConsumer: the reading end of a data pipe. Move-only; destroying or resetting it closes
// the end, after which the producer's writes fail. One thread at a time may use it; the
// producer may be on another.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/content/pipes/io_result.h"
#include "platform/content/pipes/pipe_buffer.h"

namespace content {

class PipeConsumer {
 public:
  PipeConsumer() = default;
  explicit PipeConsumer(std::shared_ptr<PipeBuffer> buffer);
  PipeConsumer(PipeConsumer&&) noexcept = default;
  PipeConsumer& operator=(PipeConsumer&& other) noexcept;
  ~PipeConsumer();

  [[nodiscard]] bool is_valid() const { return buffer_ != nullptr; }
  void Reset();

  // `count` is the room in `data` in and the count read out.
  [[nodiscard]] IoResult Read(void* data, uint32_t* count);
  [[nodiscard]] IoResult BeginRead(const void** buffer, uint32_t* available);
  [[nodiscard]] IoResult EndRead(uint32_t read);
  // Appends everything readable now to `out`; the result of the last read (kShouldWait while
  // the producer is open, kFailedPrecondition once the stream has ended).
  [[nodiscard]] IoResult ReadAvailable(std::string* out);

  // For PipeWatcher.
  [[nodiscard]] const std::shared_ptr<PipeBuffer>& buffer() const { return buffer_; }

 private:
  std::shared_ptr<PipeBuffer> buffer_;
};

}  // namespace content
