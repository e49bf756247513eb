/*
 * Exercises message pipes on their own and through a Connector, which reads one end and hands
 * messages to a receiver from tasks on its loop. Writing queues a message at the peer, and closing
 * an end is reported to the peer behind the messages already queued. Ends can themselves travel
 * inside messages as handles, taking their queues with them. The tests pin down the order of
 * messages and closes when delivery is paused, the end is taken back or moved, or the writer is on
 * another thread.
 */
#include "platform/content/pipes/message_pipe.h"

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/content/interfaces/connector.h"
#include "platform/content/pipes/message_port_descriptor_pair.h"
#include "platform/content/pipes/transferable_message.h"
#include "platform/tasks/callbacks/bind.h"
#include "platform/tasks/logging/source_location.h"
#include "platform/tasks/loop/message_loop.h"
#include "platform/tasks/loop/run_loop.h"
#include "platform/tasks/loop/task_thread.h"

namespace content {
namespace {

// The payload is a copy, so the message does not depend on the string it was made from.
PipeMessage Text(const std::string& text) {
  PipeMessage message;
  message.payload =
      MessageBytes::Copy({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
  return message;
}

std::string TextOf(const PipeMessage& message) {
  return std::string(message.payload.span().begin(), message.payload.span().end());
}

// Records what its connector hands over, and the connection error as "closed".
class Recorder final : public MessageReceiver {
 public:
  // Needs a message loop on the current thread, since the connector delivers through that loop's
  // task poster.
  explicit Recorder(MessagePipeHandle handle)
      : connector(std::move(handle), Connector::SendPolicy::kSingleThreadedSend,
                  tasks::MessageLoop::Current()->task_poster(), "test") {
    connector.set_incoming_receiver(this);
    connector.set_connection_error_handler(tasks::BindRunOnce(
        [](std::vector<std::string>* seen) { seen->push_back("closed"); }, &seen));
  }

  // The text is recorded before the hook runs, because the hook may pause the connector, take its
  // pipe or move handles out of the message. Returning true reports the message as accepted.
  bool Accept(PipeMessage* message) override {
    seen.push_back(TextOf(*message));
    if (on_message) on_message(*message);
    return true;
  }

  std::vector<std::string> seen;
  std::function<void(PipeMessage&)> on_message;
  // Declared last, so it is built after the list and the hook that its callbacks use, and
  // destroyed before them.
  Connector connector;
};

class MessagePipeTest : public ::testing::Test {
 protected:
  // Must exist before a test creates a Recorder, which asks for the current loop.
  tasks::MessageLoop loop_;
};

TEST_F(MessagePipeTest, DeliversInOrderFromTasksThenReportsTheClose) {
  auto [a, b] = MessagePipe::Create();
  Recorder receiver(std::move(b));
  ASSERT_TRUE(a.Write(Text("one")));
  ASSERT_TRUE(a.Write(Text("two")));
  // Nothing is delivered inside the writer's call.
  EXPECT_TRUE(receiver.seen.empty());
  a.Reset();
  tasks::RunLoop().RunUntilIdle();
  EXPECT_EQ(receiver.seen, (std::vector<std::string>{"one", "two", "closed"}));
  PipeMessage refused = Text("late");
  // With the peer closed, sending through the connector fails instead of queueing.
  EXPECT_FALSE(receiver.connector.Accept(&refused));
}

TEST_F(MessagePipeTest, APausedConnectorHoldsMessagesAndTheCloseUntilResumed) {
  auto [a, b] = MessagePipe::Create();
  Recorder receiver(std::move(b));
  // Paused before the first write, so both the message and the close arrive while delivery is
  // held.
  receiver.connector.PauseIncomingMethodCallProcessing();
  ASSERT_TRUE(a.Write(Text("queued")));
  a.Reset();
  tasks::RunLoop().RunUntilIdle();
  EXPECT_TRUE(receiver.seen.empty());
  receiver.connector.ResumeIncomingMethodCallProcessing();
  // Resuming does not deliver inside the call either; the held messages come from a later task.
  EXPECT_TRUE(receiver.seen.empty());
  tasks::RunLoop().RunUntilIdle();
  EXPECT_EQ(receiver.seen, (std::vector<std::string>{"queued", "closed"}));
}

// The connector takes what is queued in one batch; what it has not handed over when the
// receiver pauses it or takes the end back stays queued, in order, before later messages.
TEST_F(MessagePipeTest, MessagesNotYetHandedOverStayQueuedInOrder) {
  // Both ways of stopping happen inside the handling of "two", while "three" and "four" are
  // already queued behind it.
  for (const bool pass_back : {false, true}) {
    auto [a, b] = MessagePipe::Create();
    Recorder receiver(std::move(b));
    MessagePipeHandle passed;
    receiver.on_message = [&](PipeMessage& message) {
      if (TextOf(message) != "two") return;
      if (pass_back) {
        passed = receiver.connector.PassMessagePipe();
      } else {
        receiver.connector.PauseIncomingMethodCallProcessing();
      }
    };
    for (const char* text : {"one", "two", "three", "four"}) ASSERT_TRUE(a.Write(Text(text)));
    tasks::RunLoop().RunUntilIdle();
    EXPECT_EQ(receiver.seen, (std::vector<std::string>{"one", "two"})) << pass_back;
    // The pipe is still open after the stop, so this write succeeds and has to land behind the
    // messages not yet handed over.
    ASSERT_TRUE(a.Write(Text("five")));
    a.Reset();
    std::vector<std::string> rest;
    if (pass_back) {
      PipeMessage message;
      // The end was taken back, so the test reads it directly until it yields something other than
      // a message.
      while (passed.Read(&message) == MessagePipeHandle::ReadResult::kMessage)
        rest.push_back(TextOf(message));
    } else {
      // Cleared so that the list holds just what arrives after resuming.
      receiver.seen.clear();
      receiver.connector.ResumeIncomingMethodCallProcessing();
      tasks::RunLoop().RunUntilIdle();
      rest = receiver.seen;
      rest.pop_back();  // "closed"
    }
    EXPECT_EQ(rest, (std::vector<std::string>{"three", "four", "five"})) << pass_back;
  }
}

TEST_F(MessagePipeTest, AnEndCarriedInAMessageMovesWithItsQueuedMessages) {
  auto [a, b] = MessagePipe::Create();
  auto [c, d] = MessagePipe::Create();
  // Queued for d before d is sent away, so the message has to travel with that end.
  ASSERT_TRUE(c.Write(Text("waiting for d")));
  PipeMessage carrier = Text("carrier");
  carrier.handles.push_back(std::move(d));
  ASSERT_TRUE(a.Write(std::move(carrier)));

  Recorder first(std::move(b));
  std::unique_ptr<Recorder> second;
  first.on_message = [&second](PipeMessage& message) {
    // Runs while the first connector is delivering; the carried end is moved out of the message
    // and gets a connector of its own.
    second = std::make_unique<Recorder>(std::move(message.handles.at(0)));
  };
  tasks::RunLoop().RunUntilIdle();
  ASSERT_NE(second, nullptr);
  // Writing to c needs no knowledge of the move: the pipe still leads to the same peer, wherever
  // that end is held.
  ASSERT_TRUE(c.Write(Text("after the move")));
  c.Reset();
  tasks::RunLoop().RunUntilIdle();
  EXPECT_EQ(first.seen, (std::vector<std::string>{"carrier"}));
  EXPECT_EQ(second->seen, (std::vector<std::string>{"waiting for d", "after the move", "closed"}));
}

TEST_F(MessagePipeTest, ClosingAnEndClosesTheEndsQueuedForIt) {
  auto [a, b] = MessagePipe::Create();
  auto [c, d] = MessagePipe::Create();
  // Watches the peer of the carried end, so its "closed" entry shows what became of d.
  Recorder watcher(std::move(c));
  PipeMessage carrier = Text("carrier");
  carrier.handles.push_back(std::move(d));
  ASSERT_TRUE(a.Write(std::move(carrier)));
  b.Reset();  // never read: the carried end closes with it
  tasks::RunLoop().RunUntilIdle();
  EXPECT_EQ(watcher.seen, (std::vector<std::string>{"closed"}));
}

TEST_F(MessagePipeTest, DeliveryHappensOnTheReceiversThreadWhenAnotherThreadWrites) {
  MessagePortDescriptorPair pair;
  MessagePortDescriptor near = pair.TakePort0();
  MessagePortDescriptor far = pair.TakePort1();
  Recorder receiver(near.TakeHandleToEntangle());
  tasks::RunLoop run_loop;
  // Delivery quits the loop, which runs on this thread, while the write is made on another.
  receiver.on_message = [&run_loop](PipeMessage&) { run_loop.Quit(); };
  tasks::TaskThread writer("writer");
  writer.Start();
  std::promise<bool> written;
  // The task gets a pointer to this local handle. Waiting for the promise below keeps the handle
  // in place until the write is done.
  MessagePipeHandle far_handle = far.TakeHandleToEntangle();
  writer.task_poster()->PostTask(
      tasks::SourceLocation::Current(),
      tasks::BindRunOnce(
          [&written](MessagePipeHandle* handle) { written.set_value(handle->Write(Text("x"))); },
          &far_handle));
  EXPECT_TRUE(written.get_future().get());
  run_loop.Run();
  EXPECT_EQ(receiver.seen, (std::vector<std::string>{"x"}));
}

TEST_F(MessagePipeTest, TransferableMessagesCarryPortsAsHandles) {
  MessagePortDescriptorPair pair;
  TransferableMessage message;
  message.encoded_message = {1, 2};
  message.ports.emplace_back(pair.TakePort0());
  // The port turns into a handle of the pipe message, and FromPipeMessage below turns it back.
  PipeMessage on_pipe = TransferableMessage::ToPipeMessage(std::move(message));
  ASSERT_EQ(on_pipe.handles.size(), 1u);
  TransferableMessage back;
  ASSERT_TRUE(TransferableMessage::FromPipeMessage(&on_pipe, &back));
  EXPECT_EQ(back.encoded_message, (MessageBytes{1, 2}));
  ASSERT_EQ(back.ports.size(), 1u);
  MessagePortDescriptor released = back.ports[0].ReleaseHandle();
  EXPECT_TRUE(released.IsValid());
  EXPECT_FALSE(back.ports[0].ReleaseHandle().IsValid());  // released once only
  MessagePortDescriptor other = pair.TakePort1();
  // The port that went through the conversion must still be connected to the other half of its
  // original pair.
  EXPECT_TRUE(released.TakeHandleToEntangle().IsPeerOf(other.TakeHandleToEntangle()));

  PipeMessage broken;
  // A handle that refers to no pipe cannot become a port, so the whole message is refused.
  broken.handles.emplace_back();
  EXPECT_FALSE(TransferableMessage::FromPipeMessage(&broken, &back));
}

}  // namespace
}  // namespace content
