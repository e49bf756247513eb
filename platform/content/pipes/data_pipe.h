// CreateDataPipe: makes a new data pipe and its two ends. DataPipeOptions sizes it: the ring
// holds `capacity` bytes (at most kMaxPipeCapacity); bytes travel one at a time, so the
// element size must be 1. Any thread.
#pragma once

#include <cstdint>

#include "platform/content/pipes/io_result.h"
#include "platform/content/pipes/pipe_consumer.h"
#include "platform/content/pipes/pipe_producer.h"

namespace content {

inline constexpr uint32_t kMaxPipeCapacity = 256u << 20;

struct DataPipeOptions {
  uint32_t element_size = 1;
  uint32_t capacity = 64u << 10;
};

// kInvalidArgument for unusable options, kResourceExhausted when the ring cannot be had.
[[nodiscard]] IoResult CreateDataPipe(const DataPipeOptions& options, PipeProducer* producer,
                                      PipeConsumer* consumer);

}  // namespace content
