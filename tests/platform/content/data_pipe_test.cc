/*
 * Exercises the data pipe from both ends: creation limits, plain and two-phase writes, reads that
 * drain the ring, and the watcher that reports readiness through the message loop. The result
 * codes carry the protocol: kShouldWait means nothing more can be done for now, while
 * kFailedPrecondition means the peer is gone and, for a reader, that the remaining bytes have been
 * taken. Byte counts are passed by pointer, with the wanted amount going in and the moved amount
 * coming out.
 */
#include "platform/content/pipes/data_pipe.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>

#include "platform/content/pipes/pipe_watcher.h"
#include "platform/tasks/callbacks/bind.h"
#include "platform/tasks/loop/message_loop.h"
#include "platform/tasks/loop/run_loop.h"

namespace content {
namespace {

// Multiplying by 131 alone would repeat every 256 bytes. The i / 251 term shifts later blocks, so
// byte 0 is 0 but byte 256 is 1, and a block lost or swapped in transit shows up in the
// comparison.
std::string Pattern(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + i / 251) & 0xFF);
  return bytes;
}

TEST(DataPipeTest, RefusesUnusableOptions) {
  PipeProducer producer;
  PipeConsumer consumer;
  // Refused are a zero capacity, a first field of 4, and a capacity one above the maximum. Both
  // ends must stay invalid each time.
  for (const DataPipeOptions options :
       {DataPipeOptions{1, 0}, DataPipeOptions{4, 64}, DataPipeOptions{1, kMaxPipeCapacity + 1}}) {
    EXPECT_EQ(CreateDataPipe(options, &producer, &consumer), IoResult::kInvalidArgument);
    EXPECT_FALSE(producer.is_valid() || consumer.is_valid());
  }
}

TEST(DataPipeTest, PlainWritesFillWhatFitsAndTheRingWraps) {
  PipeProducer producer;
  PipeConsumer consumer;
  ASSERT_EQ(CreateDataPipe({1, 8}, &producer, &consumer), IoResult::kOk);

  uint32_t count = 6;
  ASSERT_EQ(producer.Write("abcdef", &count), IoResult::kOk);
  EXPECT_EQ(count, 6u);
  char out[8] = {};
  count = 4;
  ASSERT_EQ(consumer.Read(out, &count), IoResult::kOk);
  EXPECT_EQ(std::string(out, count), "abcd");

  // Six free bytes, split across the end of the ring: an all-or-nothing write of seven fails,
  // a plain one writes six.
  count = 7;
  EXPECT_EQ(producer.Write("0123456", &count, PipeBuffer::WriteMode::kAllOrNothing),
            IoResult::kOutOfRange);
  // The count is not set again after the refused write, so this call relies on that write having
  // left enough in it.
  ASSERT_EQ(producer.Write("0123456", &count), IoResult::kOk);
  EXPECT_EQ(count, 6u);
  count = 1;
  EXPECT_EQ(producer.Write("x", &count), IoResult::kShouldWait);

  // Two-phase reads hand out the ring in its contiguous pieces.
  std::string read;
  EXPECT_EQ(consumer.ReadAvailable(&read), IoResult::kShouldWait);
  // The ring now holds "ef01" at offsets 4 to 7 and "2345" at offsets 0 to 3, and ReadAvailable
  // joins the two pieces in stream order.
  EXPECT_EQ(read, "ef012345");
}

TEST(DataPipeTest, ClosingAnEndEndsTheStreamForThePeer) {
  PipeProducer producer;
  PipeConsumer consumer;
  ASSERT_EQ(CreateDataPipe({1, 16}, &producer, &consumer), IoResult::kOk);
  uint32_t count = 3;
  ASSERT_EQ(producer.Write("end", &count), IoResult::kOk);
  void* lent = nullptr;
  uint32_t available = 0;
  ASSERT_EQ(producer.BeginWrite(&lent, &available), IoResult::kOk);
  std::memcpy(lent, "lost", 4);
  producer.Reset();  // The unfinished two-phase write is not part of the stream.

  std::string read;
  // Bytes written before the close are still delivered; the end of the stream is reported along
  // with them.
  EXPECT_EQ(consumer.ReadAvailable(&read), IoResult::kFailedPrecondition);
  EXPECT_EQ(read, "end");

  ASSERT_EQ(CreateDataPipe({1, 16}, &producer, &consumer), IoResult::kOk);
  consumer.Reset();
  count = 1;
  EXPECT_EQ(producer.Write("x", &count), IoResult::kFailedPrecondition);
  EXPECT_EQ(producer.BeginWrite(&lent, &available), IoResult::kFailedPrecondition);
}

TEST(DataPipeTest, CarriesBytesBetweenThreadsThroughASmallRing) {
  tasks::MessageLoop loop;
  PipeProducer producer;
  PipeConsumer consumer;
  ASSERT_EQ(CreateDataPipe({1, 1000}, &producer, &consumer), IoResult::kOk);
  // 3 MiB through 1000 bytes makes the ring fill and wrap thousands of times.
  const std::string sent = Pattern(3 << 20);

  // The writer spins on kShouldWait so that both ends race on the ring.
  std::thread writer([&producer, &sent] {
    size_t done = 0;
    while (done < sent.size()) {
      // Chunks of 777 do not divide the ring's 1000 bytes, so writes meet its end at changing
      // offsets. A write may also take fewer bytes than offered, hence the step by count.
      uint32_t count = static_cast<uint32_t>(std::min<size_t>(sent.size() - done, 777));
      const IoResult result = producer.Write(sent.data() + done, &count);
      if (result == IoResult::kShouldWait) continue;
      ASSERT_EQ(result, IoResult::kOk);
      done += count;
    }
    producer.Reset();
  });

  std::string received;
  PipeWatcher watcher;
  tasks::RunLoop run_loop;
  watcher.Watch(consumer, tasks::BindRepeatable([&](PipeSignals) {
                  // Drain first, then arm again, since an arming gives a single notification.
                  // Another result than kShouldWait means the writer has closed its end.
                  if (consumer.ReadAvailable(&received) == IoResult::kShouldWait) {
                    watcher.Arm();
                  } else {
                    run_loop.Quit();
                  }
                }));
  watcher.Arm();
  run_loop.Run();
  writer.join();
  EXPECT_TRUE(received == sent);
}

TEST(DataPipeTest, ACancelledWatcherNeverRuns) {
  tasks::MessageLoop loop;
  PipeProducer producer;
  PipeConsumer consumer;
  ASSERT_EQ(CreateDataPipe({1, 16}, &producer, &consumer), IoResult::kOk);
  int runs = 0;
  {
    PipeWatcher watcher;
    watcher.Watch(consumer, tasks::BindRepeatable([&runs](PipeSignals) { ++runs; }));
    watcher.Arm();
    uint32_t count = 1;
    // The watcher leaves scope with that notification still queued, and its destruction must keep
    // the callback from running.
    ASSERT_EQ(producer.Write("x", &count), IoResult::kOk);  // Posts the notification.
  }
  tasks::RunLoop().RunUntilIdle();
  EXPECT_EQ(runs, 0);

  PipeWatcher watcher;
  PipeSignals seen;
  watcher.Watch(consumer, tasks::BindRepeatable([&](PipeSignals signals) {
                  ++runs;
                  seen = signals;
                }));
  watcher.Arm();  // Readable already: notified at once, and only once per arming.
  // The close is a second change after the arming, yet the callback may run only once.
  producer.Reset();
  tasks::RunLoop().RunUntilIdle();
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(seen.ready);
}

}  // namespace
}  // namespace content
