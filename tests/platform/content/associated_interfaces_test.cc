// Associated interfaces over a frame's channel: requests by name through the channel, calls
// encoded into messages and run in order on the serving side, and what becomes of bad input.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/content/interfaces/associated_receiver.h"
#include "platform/content/interfaces/associated_remote.h"
#include "platform/content/interfaces/channel_associated_interfaces.h"
#include "platform/content/pipes/message_pipe.h"
#include "platform/tasks/callbacks/bind.h"
#include "platform/tasks/formats/pickle.h"
#include "platform/tasks/formats/pickle_reader.h"
#include "platform/tasks/loop/current_thread.h"
#include "platform/tasks/loop/message_loop.h"
#include "platform/tasks/loop/run_loop.h"

namespace content {
namespace {

// Only the payload is filled; `handles` stays empty, so a request made from this message carries
// no end until the caller pushes one.
PipeMessage MessageOf(const tasks::Pickle& pickle) {
  PipeMessage message;
  message.payload.assign(pickle.data().begin(), pickle.data().end());
  return message;
}

// A one-method interface, encoded as (method 0, text).
class Echo {
 public:
  static constexpr char kName[] = "test.Echo";
  class Proxy;
  struct Stub {
    // Returning false means the bytes are no call: the method number is missing, it is not 0, or
    // no text follows it. The checks run in that order and `Say` is reached only when all pass, so
    // a payload holding just method 7 stops at the second check.
    static bool Accept(Echo* implementation, PipeMessage* message) {
      tasks::PickleReader reader(std::string_view(
          reinterpret_cast<const char*>(message->payload.data()), message->payload.size()));
      uint32_t method = 0;
      std::string text;
      if (!reader.ReadUInt32(&method) || method != 0 || !reader.ReadString(&text)) return false;
      implementation->Say(text);
      return true;
    }
  };

  virtual ~Echo() = default;
  virtual void Say(const std::string& text) = 0;
};

// The sending half of the interface: code holding an `Echo` calls `Say` as usual and the call
// becomes a message. The fields have to be written in the order `Stub::Accept` reads them, the
// method number first and the text second.
class Echo::Proxy final : public Echo {
 public:
  explicit Proxy(Connector* connector) : connector_(connector) {}
  void Say(const std::string& text) override {
    tasks::Pickle pickle;
    pickle.WriteUInt32(0);
    // A failed write returns from `Say` here, so a half-built call is never sent. The macro needs
    // a function returning void, which `Say` is.
    ASSERT_TRUE(pickle.WriteString(text));
    PipeMessage message = MessageOf(pickle);
    // The result is dropped on purpose: `Say` has no way to report that the other side has gone,
    // and callers see no difference.
    static_cast<void>(connector_->Accept(&message));
  }

 private:
  // Not owned; the connector has to outlive this proxy.
  Connector* const connector_;
};

// The serving side: every bound end gets a receiver of its own, which logs its disconnect.
struct EchoServer final : Echo {
  void Say(const std::string& text) override { heard.push_back(text); }
  // Runs once for each request that reaches the registry. The receivers sit behind `unique_ptr`,
  // so they keep their addresses when the vector grows; the `receiver` reference itself is only
  // good until the next `emplace_back`.
  void Bind(MessagePipeHandle handle) {
    auto& receiver = receivers.emplace_back(std::make_unique<AssociatedReceiver<Echo>>(this));
    receiver->Bind(std::move(handle), tasks::CurrentThread::GetTaskPoster());
    // The closure holds a bare `this`, so the server has to outlive any loop run that can deliver
    // a disconnect. As it runs at most once, a receiver adds no more than one to the count.
    receiver->set_disconnect_handler(tasks::BindRunOnce([this] { ++disconnects; }));
  }
  std::vector<std::string> heard;
  // Receivers stay listed after their disconnect, which lets a test count them and see that they
  // are no longer bound.
  std::vector<std::unique_ptr<AssociatedReceiver<Echo>>> receivers;
  int disconnects = 0;
};

// The host end asks for interfaces and the frame end serves them, both on the one loop, so nothing
// is delivered until a test runs it.
class AssociatedInterfacesTest : public ::testing::Test {
 protected:
  AssociatedInterfacesTest() {
    auto [host_end, frame_end] = MessagePipe::Create();
    host_ = std::make_unique<ChannelAssociatedInterfaces>(std::move(host_end), loop_.task_poster());
    frame_ =
        std::make_unique<ChannelAssociatedInterfaces>(std::move(frame_end), loop_.task_poster());
    // A non-fatal check, since gtest's ASSERT macros cannot be used in a constructor.
    EXPECT_TRUE(frame_->registry().AddInterface(
        Echo::kName, tasks::BindRepeatable(&EchoServer::Bind, &server_)));
  }

  // Members are destroyed in reverse order, so the declaration order matters: the channel ends go
  // first, then the server that the registry's callback points to, and the loop whose task poster
  // they use goes last.
  tasks::MessageLoop loop_;
  EchoServer server_;
  std::unique_ptr<ChannelAssociatedInterfaces> host_;
  std::unique_ptr<ChannelAssociatedInterfaces> frame_;
};

// Each remote is a fresh end that closes after its calls; the calls arrive in order.
TEST_F(AssociatedInterfacesTest, CallsThroughFreshEndsArriveInOrder) {
  for (const char* text : {"one", "two"}) {
    AssociatedRemote<Echo> remote;
    // The calls below are made before the serving side has seen the request. They wait in the new
    // pipe until the loop runs and `EchoServer::Bind` attaches a receiver to its other end.
    host_->GetInterface(Echo::kName, remote.BindNewEndpointAndPassReceiver(host_->GetTaskPoster()));
    ASSERT_TRUE(remote.is_bound());
    remote->Say(text);
    remote->Say(std::string(text) + " again");
  }
  // Both remotes are already destroyed here, so this also shows that closing an end does not lose
  // the calls written before it: two ends with two calls each give four texts, two receivers and
  // two disconnects.
  tasks::RunLoop().RunUntilIdle();
  EXPECT_EQ(server_.heard, (std::vector<std::string>{"one", "one again", "two", "two again"}));
  EXPECT_EQ(server_.receivers.size(), 2u);
  EXPECT_EQ(server_.disconnects, 2);
  EXPECT_FALSE(server_.receivers[0]->is_bound());
}

TEST_F(AssociatedInterfacesTest, RequestsForNamesNobodyServesCloseTheirEnd) {
  EXPECT_FALSE(frame_->registry().AddInterface(Echo::kName, nullptr));  // the first stays
  auto [mine, theirs] = MessagePipe::Create();
  host_->GetInterface("test.Missing", std::move(theirs));
  // The first request names something never registered, the second something registered and then
  // removed; both must end the same way.
  frame_->registry().RemoveInterface(Echo::kName);
  auto [mine2, theirs2] = MessagePipe::Create();
  host_->GetInterface(Echo::kName, std::move(theirs2));
  tasks::RunLoop().RunUntilIdle();
  PipeMessage message;
  // A refused request shows up at the requester as a closed peer, not as an end that stays open
  // and silent.
  EXPECT_EQ(mine.Read(&message), MessagePipeHandle::ReadResult::kPeerClosed);
  EXPECT_EQ(mine2.Read(&message), MessagePipeHandle::ReadResult::kPeerClosed);
  EXPECT_TRUE(server_.receivers.empty());
}

// Records that are no request, and calls that are no call, are dropped; what follows is served.
TEST(AssociatedInterfacesBadInputTest, MalformedRequestsAndCallsAreDropped) {
  tasks::MessageLoop loop;
  EchoServer server;
  // The test keeps the bare pipe end so that it can write records `GetInterface` would not
  // produce.
  auto [raw, frame_end] = MessagePipe::Create();
  ChannelAssociatedInterfaces frame(std::move(frame_end), loop.task_poster());
  ASSERT_TRUE(frame.registry().AddInterface(Echo::kName,
                                            tasks::BindRepeatable(&EchoServer::Bind, &server)));

  PipeMessage garbage;
  garbage.payload = {1, 2, 3};
  ASSERT_TRUE(raw.Write(std::move(garbage)));
  tasks::Pickle request;
  ASSERT_TRUE(request.WriteString(Echo::kName));
  ASSERT_TRUE(raw.Write(MessageOf(request)));  // no end with it
  auto [call_end, served_end] = MessagePipe::Create();
  PipeMessage good = MessageOf(request);
  // A complete request is the pickled name in the payload together with the end to be served in
  // `handles`.
  good.handles.push_back(std::move(served_end));
  ASSERT_TRUE(raw.Write(std::move(good)));

  tasks::Pickle wrong_method;
  wrong_method.WriteUInt32(7);
  // The stub returns false for method 7, yet the call written after it must still be heard, so a
  // rejected call may not close the end.
  ASSERT_TRUE(call_end.Write(MessageOf(wrong_method)));
  tasks::Pickle call;
  call.WriteUInt32(0);
  ASSERT_TRUE(call.WriteString("still served"));
  ASSERT_TRUE(call_end.Write(MessageOf(call)));
  tasks::RunLoop().RunUntilIdle();
  // Three records were written to the channel, but only the one with both a name and an end leads
  // to a receiver.
  EXPECT_EQ(server.receivers.size(), 1u);
  EXPECT_EQ(server.heard, std::vector<std::string>{"still served"});
}

// A frame that went away drops what is sent to it; a remote given no usable end stays empty.
TEST_F(AssociatedInterfacesTest, CallsToAGoneFrameAreDroppedAndBadEndsLeaveRemotesEmpty) {
  AssociatedRemote<Echo> remote;
  host_->GetInterface(Echo::kName, remote.BindNewEndpointAndPassReceiver(host_->GetTaskPoster()));
  tasks::RunLoop().RunUntilIdle();
  // The loop has run, so the first remote's end is bound by now. Clearing the receivers closes
  // that end, and resetting the frame closes the channel itself, which gives the two cases below:
  // a call to a closed end, and a request over a closed channel.
  server_.receivers.clear();
  frame_.reset();
  remote->Say("nobody hears this");
  AssociatedRemote<Echo> late;
  host_->GetInterface(Echo::kName, late.BindNewEndpointAndPassReceiver(host_->GetTaskPoster()));
  // `late` is bound although its request went nowhere, so calling through it is still valid.
  late->Say("nor this");
  tasks::RunLoop().RunUntilIdle();
  EXPECT_TRUE(server_.heard.empty());

  AssociatedRemote<Echo> empty;
  // Both an invalid handle and a valid one without a task poster leave the remote unbound. `get()`
  // is then null, so `->` must not be used on it.
  empty.Bind(MessagePipeHandle(), host_->GetTaskPoster());
  EXPECT_FALSE(empty.is_bound());
  EXPECT_EQ(empty.get(), nullptr);
  auto [end, other] = MessagePipe::Create();
  empty.Bind(std::move(end), nullptr);
  EXPECT_FALSE(empty.is_bound());
}

}  // namespace
}  // namespace content
