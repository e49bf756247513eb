/*
 * Ties the producer side of a PipeBuffer to the lifetime of one object and forwards writes to it.
 * Without a buffer, every write call returns kInvalidArgument.
 */
#include "platform/content/pipes/pipe_producer.h"

#include <utility>

namespace content {

PipeProducer::PipeProducer(std::shared_ptr<PipeBuffer> buffer) : buffer_(std::move(buffer)) {}

PipeProducer& PipeProducer::operator=(PipeProducer&& other) noexcept {
  // Closes the end held so far, which ends that stream for its consumer, before the other buffer
  // is taken over.
  Reset();
  buffer_ = std::move(other.buffer_);
  return *this;
}

PipeProducer::~PipeProducer() { Reset(); }

void PipeProducer::Reset() {
  if (buffer_) std::exchange(buffer_, nullptr)->Close(PipeBuffer::End::kProducer);
}

IoResult PipeProducer::Write(const void* data, uint32_t* count, PipeBuffer::WriteMode mode) {
  if (!buffer_) return IoResult::kInvalidArgument;
  return buffer_->Write(data, count, mode);
}

IoResult PipeProducer::BeginWrite(void** buffer, uint32_t* available) {
  if (!buffer_) return IoResult::kInvalidArgument;
  return buffer_->BeginWrite(buffer, available);
}

IoResult PipeProducer::EndWrite(uint32_t written) {
  if (!buffer_) return IoResult::kInvalidArgument;
  return buffer_->EndWrite(written);
}

}  // namespace content
