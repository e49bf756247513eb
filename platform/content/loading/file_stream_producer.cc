#include "platform/content/loading/file_stream_producer.h"

#include <algorithm>
#include <utility>

#include "platform/tasks/callbacks/bind.h"
#include "platform/tasks/logging/check.h"
#include "platform/tasks/logging/source_location.h"
#include "platform/tasks/loop/current_thread.h"

namespace content {
namespace {

// Bytes written in one task before the producer lets the sequence's other tasks run.
constexpr uint64_t kBytesPerTask = 4u << 20;
// Reads stay small enough that the consumer can copy one piece while the next is read.
constexpr uint64_t kBytesPerRead = 128u << 10;

}  // namespace

FileStreamProducer::FileStreamProducer(PipeProducer producer) : producer_(std::move(producer)) {}

FileStreamProducer::~FileStreamProducer() = default;

void FileStreamProducer::Write(std::unique_ptr<FileDataSource> source, CompletionCallback done) {
  TASKS_CHECK(!source_ && source && done);
  source_ = std::move(source);
  position_ = source_->range_start();
  done_ = std::move(done);
  watcher_.Watch(producer_, tasks::BindRepeatable(&FileStreamProducer::OnPipeSignals,
                                                  weak_factory_.GetWeakPointer()));
  Pump();
}

void FileStreamProducer::OnPipeSignals(PipeSignals /*signals*/) { Pump(); }

void FileStreamProducer::Pump() {
  const uint64_t end = source_->range_end();
  uint64_t written_now = 0;
  while (position_ < end) {
    if (written_now >= kBytesPerTask) {
      tasks::CurrentThread::PostTask(
          tasks::SourceLocation::Current(),
          tasks::BindRunOnce(&FileStreamProducer::Pump, weak_factory_.GetWeakPointer()));
      return;
    }
    void* buffer = nullptr;
    uint32_t available = 0;
    const IoResult begun = producer_.BeginWrite(&buffer, &available);
    if (begun == IoResult::kShouldWait) {
      watcher_.Arm();
      return;
    }
    if (begun != IoResult::kOk) return Finish(begun);
    const uint64_t wanted = std::min({uint64_t{available}, end - position_, kBytesPerRead});
    const FileDataSource::ReadResult read =
        source_->Read(position_, static_cast<char*>(buffer), static_cast<size_t>(wanted));
    const uint32_t count = static_cast<uint32_t>(read.bytes_read);
    if (const IoResult ended = producer_.EndWrite(count); ended != IoResult::kOk) {
      return Finish(ended);
    }
    if (read.status != IoResult::kOk) return Finish(read.status);
    // A file shorter than the window it was promised to hold must not end the stream as a
    // success: the consumer would take a cut body for the whole one.
    if (count == 0) return Finish(IoResult::kDataLoss);
    position_ += count;
    written_now += count;
  }
  Finish(IoResult::kOk);
}

void FileStreamProducer::Finish(IoResult result) {
  watcher_.Cancel();
  producer_.Reset();
  source_.reset();
  // The callback may destroy this producer; nothing is touched after it.
  std::move(done_).Run(result);
}

}  // namespace content
