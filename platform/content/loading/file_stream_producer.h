// FileStreamProducer: streams the window of a FileDataSource into a data pipe, reading the
// file straight into the pipe's ring as space frees up, on the sequence that called Write
// (which must allow blocking). When the window is written, or the stream fails, it closes the
// pipe and runs the completion callback once with the result: kOk, the file's read status,
// kDataLoss when the file ends before the window does, or kFailedPrecondition when the
// consumer went away. Destroying it mid-stream closes the pipe and never runs the callback.
// Owned by its user; one sequence.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/content/loading/file_data_source.h"
#include "platform/content/pipes/io_result.h"
#include "platform/content/pipes/pipe_producer.h"
#include "platform/content/pipes/pipe_signals.h"
#include "platform/content/pipes/pipe_watcher.h"
#include "platform/tasks/callbacks/run_once_callback.h"
#include "platform/tasks/callbacks/weak_pointer_factory.h"

namespace content {

class FileStreamProducer {
 public:
  using CompletionCallback = tasks::RunOnceCallback<void(IoResult)>;

  explicit FileStreamProducer(PipeProducer producer);
  FileStreamProducer(const FileStreamProducer&) = delete;
  FileStreamProducer& operator=(const FileStreamProducer&) = delete;
  ~FileStreamProducer();

  // At most once. The callback may destroy the producer.
  void Write(std::unique_ptr<FileDataSource> source, CompletionCallback done);

 private:
  void OnPipeSignals(PipeSignals signals);
  void Pump();
  void Finish(IoResult result);

  PipeProducer producer_;
  PipeWatcher watcher_;
  std::unique_ptr<FileDataSource> source_;
  uint64_t position_ = 0;
  CompletionCallback done_;
  tasks::WeakPointerFactory<FileStreamProducer> weak_factory_{this};
};

}  // namespace content
