/*
 * Streams windows of a temporary file through a data pipe and checks the bytes and the final
 * result. FileStreamProducer owns the writing end, while the test drains the reading end with a
 * watcher on the same message loop. The result callback and the end of the pipe are separate
 * events, so the helper waits for both. The remaining tests cover a short file, a closed consumer,
 * a file that cannot be opened, and destruction in the middle of a stream.
 */
#include "platform/content/loading/file_stream_producer.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/content/loading/file_data_source.h"
#include "platform/content/pipes/data_pipe.h"
#include "platform/content/pipes/pipe_watcher.h"
#include "platform/tasks/callbacks/bind.h"
#include "platform/tasks/files/file.h"
#include "platform/tasks/files/file_system.h"
#include "platform/tasks/files/temp_directory.h"
#include "platform/tasks/loop/message_loop.h"
#include "platform/tasks/loop/run_loop.h"

namespace content {
namespace {

// The message loop is declared first, so it exists before the other members and outlives them.
class FileStreamProducerTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(directory_.Create());
    path_ = directory_.path().Append("data.bin");
    contents_.resize(300000);
    // Neighbouring bytes differ by 7 modulo 256 (3, 10, 17 and so on), so a window shifted by one
    // byte does not match.
    for (size_t i = 0; i < contents_.size(); ++i) contents_[i] = static_cast<char>(i * 7 + 3);
    ASSERT_TRUE(tasks::WriteFile(path_, contents_));
  }

  // The end is exclusive: Source(1, 2) covers the single byte at offset 1.
  std::unique_ptr<FileDataSource> Source(uint64_t start, uint64_t end) {
    auto source = std::make_unique<FileDataSource>(
        tasks::File(path_, tasks::File::kOpen | tasks::File::kRead));
    source->SetRange(start, end);
    return source;
  }

  // Streams [start, end) through a pipe of `capacity` bytes; returns the bytes and the result.
  std::pair<std::string, IoResult> Stream(uint64_t start, uint64_t end, uint32_t capacity) {
    PipeProducer producer;
    PipeConsumer consumer;
    EXPECT_EQ(CreateDataPipe({1, capacity}, &producer, &consumer), IoResult::kOk);
    std::string received;
    std::optional<IoResult> result;
    // The callback and the end of the pipe can come in either order. Each side notes its own event
    // and quits the loop only if the other has already happened, so no bytes are missed and the
    // result is set.
    bool ended = false;
    tasks::RunLoop run_loop;
    auto stream = std::make_unique<FileStreamProducer>(std::move(producer));
    // The result is stored before the stream is destroyed.
    stream->Write(Source(start, end), tasks::BindRunOnce([&](IoResult r) {
                    result = r;
                    stream.reset();  // Destroying it from its own callback is allowed.
                    if (ended) run_loop.Quit();
                  }));
    PipeWatcher watcher;
    watcher.Watch(consumer, tasks::BindRepeatable([&](PipeSignals) {
                    // kShouldWait means the ring is empty but still open, so the watcher is armed
                    // for the next bytes.
                    if (consumer.ReadAvailable(&received) == IoResult::kShouldWait)
                      return watcher.Arm();
                    ended = true;
                    if (result) run_loop.Quit();
                  }));
    watcher.Arm();
    run_loop.Run();
    return {received, result.value_or(IoResult::kUnknown)};
  }

  tasks::MessageLoop loop_;
  tasks::TempDirectory directory_;
  tasks::FilePath path_;
  std::string contents_;
};

TEST_F(FileStreamProducerTest, StreamsExactlyTheWindow) {
  struct Case {
    uint64_t start;
    uint64_t end;
    uint32_t capacity;
  };
  // The windows cover the whole file, a single byte near each end, and unaligned bounds. The last
  // capacity, 1048576 bytes, holds the whole file at once, while the others make the stream wait
  // for the reader or fit a single byte.
  for (const Case& c : {Case{0, 300000, 4096}, Case{1, 2, 16}, Case{299999, 300000, 16},
                        Case{12345, 250001, 1000}, Case{0, 300000, 1u << 20}}) {
    SCOPED_TRACE(testing::Message() << c.start << "-" << c.end << " through " << c.capacity);
    const auto [bytes, result] = Stream(c.start, c.end, c.capacity);
    EXPECT_EQ(result, IoResult::kOk);
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing up to 300000 bytes.
    EXPECT_TRUE(bytes == contents_.substr(c.start, c.end - c.start));
  }
}

TEST_F(FileStreamProducerTest, AFileShorterThanTheWindowIsAFailure) {
  // The file ends at 300000, so 1000 of the 11000 bytes arrive before the failure is reported.
  const auto [bytes, result] = Stream(299000, 310000, 4096);
  EXPECT_EQ(result, IoResult::kDataLoss);
  EXPECT_TRUE(bytes == contents_.substr(299000));
}

TEST_F(FileStreamProducerTest, AGoneConsumerOrAnUnopenedFileFails) {
  PipeProducer producer;
  PipeConsumer consumer;
  ASSERT_EQ(CreateDataPipe({1, 64}, &producer, &consumer), IoResult::kOk);
  consumer.Reset();
  std::optional<IoResult> result;
  FileStreamProducer stream(std::move(producer));
  stream.Write(Source(0, 1000), tasks::BindRunOnce([&result](IoResult r) { result = r; }));
  tasks::RunLoop().RunUntilIdle();
  EXPECT_EQ(result, IoResult::kFailedPrecondition);

  ASSERT_EQ(CreateDataPipe({1, 64}, &producer, &consumer), IoResult::kOk);
  auto missing = std::make_unique<FileDataSource>(
      tasks::File(directory_.path().Append("missing"), tasks::File::kOpen | tasks::File::kRead));
  missing->SetRange(0, 10);
  // Cleared so that the earlier failure cannot stand in for the next one.
  result.reset();
  FileStreamProducer failing(std::move(producer));
  failing.Write(std::move(missing), tasks::BindRunOnce([&result](IoResult r) { result = r; }));
  // No loop has run since Write, so a file that failed to open is reported from inside that call.
  EXPECT_EQ(result, IoResult::kNotFound);
}

TEST_F(FileStreamProducerTest, DestroyedMidStreamItNeverCallsBack) {
  PipeProducer producer;
  PipeConsumer consumer;
  ASSERT_EQ(CreateDataPipe({1, 64}, &producer, &consumer), IoResult::kOk);
  bool called = false;
  auto stream = std::make_unique<FileStreamProducer>(std::move(producer));
  stream->Write(Source(0, 300000), tasks::BindRunOnce([&called](IoResult) { called = true; }));
  std::string received;
  // Write has already filled the 64-byte ring without the loop running. Emptying it gives the
  // stream room to go on, so it is destroyed with work still ahead of it.
  EXPECT_EQ(consumer.ReadAvailable(&received), IoResult::kShouldWait);  // Frees the ring.
  stream.reset();
  tasks::RunLoop().RunUntilIdle();
  EXPECT_FALSE(called);
  // Destroying the stream closed its end, and nothing was written after the first 64 bytes.
  EXPECT_EQ(consumer.ReadAvailable(&received), IoResult::kFailedPrecondition);
  EXPECT_EQ(received, contents_.substr(0, 64));
}

}  // namespace
}  // namespace content
