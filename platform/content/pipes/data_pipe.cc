#include "platform/content/pipes/data_pipe.h"

#include <memory>
#include <new>

#include "platform/content/pipes/pipe_buffer.h"

namespace content {

IoResult CreateDataPipe(const DataPipeOptions& options, PipeProducer* producer,
                        PipeConsumer* consumer) {
  if (options.element_size != 1 || options.capacity == 0 || options.capacity > kMaxPipeCapacity) {
    return IoResult::kInvalidArgument;
  }
  std::unique_ptr<char[]> storage(new (std::nothrow) char[options.capacity]);
  if (!storage) return IoResult::kResourceExhausted;
  auto buffer = std::make_shared<PipeBuffer>(std::move(storage), options.capacity);
  *producer = PipeProducer(buffer);
  *consumer = PipeConsumer(std::move(buffer));
  return IoResult::kOk;
}

}  // namespace content
