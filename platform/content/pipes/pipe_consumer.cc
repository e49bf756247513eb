/*
 * Ties the consumer side of a PipeBuffer to the lifetime of one object and forwards reads to it.
 * Without a buffer, every read call returns kInvalidArgument.
 */
#include "platform/content/pipes/pipe_consumer.h"

#include <utility>

namespace content {

PipeConsumer::PipeConsumer(std::shared_ptr<PipeBuffer> buffer) : buffer_(std::move(buffer)) {}

PipeConsumer& PipeConsumer::operator=(PipeConsumer&& other) noexcept {
  Reset();
  buffer_ = std::move(other.buffer_);
  return *this;
}

PipeConsumer::~PipeConsumer() { Reset(); }

void PipeConsumer::Reset() {
  // The member is emptied first, so the end is closed once, and the temporary keeps the buffer
  // alive during Close.
  if (buffer_) std::exchange(buffer_, nullptr)->Close(PipeBuffer::End::kConsumer);
}

IoResult PipeConsumer::Read(void* data, uint32_t* count) {
  if (!buffer_) return IoResult::kInvalidArgument;
  return buffer_->Read(data, count);
}

IoResult PipeConsumer::BeginRead(const void** buffer, uint32_t* available) {
  if (!buffer_) return IoResult::kInvalidArgument;
  return buffer_->BeginRead(buffer, available);
}

IoResult PipeConsumer::EndRead(uint32_t read) {
  if (!buffer_) return IoResult::kInvalidArgument;
  return buffer_->EndRead(read);
}

IoResult PipeConsumer::ReadAvailable(std::string* out) {
  // One BeginRead stops at the end of the ring, so wrapped data takes two rounds. The loop leaves
  // only through a result other than kOk.
  for (;;) {
    const void* data = nullptr;
    uint32_t available = 0;
    const IoResult result = BeginRead(&data, &available);
    if (result != IoResult::kOk) return result;
    // Copied before EndRead, after which the producer may overwrite these bytes.
    out->append(static_cast<const char*>(data), available);
    if (const IoResult end = EndRead(available); end != IoResult::kOk) return end;
  }
}

}  // namespace content
