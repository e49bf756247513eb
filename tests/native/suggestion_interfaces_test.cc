// The two suggestion interfaces over real pipe ends: what the frame sends arrives as sent
// (floats by their bits, 16-bit strings by their code units), and messages that are no call
// are dropped without stopping what follows.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "native/suggestion_agent_interface.h"
#include "native/suggestion_driver_interface.h"
#include "native/suggestion_message_coding.h"
#include "platform/content/interfaces/associated_receiver.h"
#include "platform/content/interfaces/associated_remote.h"
#include "platform/content/pipes/message_pipe.h"
#include "platform/tasks/formats/pickle.h"
#include "platform/tasks/loop/message_loop.h"
#include "platform/tasks/loop/run_loop.h"

namespace host {
namespace {

struct RecordingDriver final : SuggestionDriverInterface {
  void ShowSuggestions(const ui::RectF& bounds, const std::vector<std::u16string>& values,
                       const std::vector<std::u16string>& labels) override {
    // The arguments are references that need not outlive the call, so copies are kept for the
    // checks made after the loop has run.
    shows.push_back({bounds, values, labels});
  }
  void HideSuggestions() override { ++hides; }

  struct Show {
    ui::RectF bounds;
    std::vector<std::u16string> values;
    std::vector<std::u16string> labels;
  };
  std::vector<Show> shows;
  int hides = 0;
};

// Keeps the values in order of arrival, so one comparison covers both content and order.
struct RecordingAgent final : SuggestionAgentInterface {
  void AcceptSuggestion(const std::u16string& value) override { accepted.push_back(value); }
  std::vector<std::u16string> accepted;
};

class SuggestionInterfacesTest : public ::testing::Test {
 protected:
  tasks::MessageLoop loop_;
};

TEST_F(SuggestionInterfacesTest, DriverCallsArriveAsSent) {
  RecordingDriver driver;
  content::AssociatedReceiver<SuggestionDriverInterface> receiver(&driver);
  content::AssociatedRemote<SuggestionDriverInterface> remote;
  // Both ends run on this one loop, so calls made on the remote wait until RunUntilIdle and then
  // arrive in the order they were made.
  receiver.Bind(remote.BindNewEndpointAndPassReceiver(loop_.task_poster()), loop_.task_poster());

  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // A high surrogate with no low one after it, and a low one with no high one before it. A detour
  // through UTF-8 would replace or reject them, so equality shows that the code units travel
  // untouched.
  const std::u16string lone_surrogates{u'a', char16_t{0xD800}, u'b', char16_t{0xDC00}};
  const std::u16string long_value(100'000, u'x');
  // Three values go with a single label: the lists may differ in length, and the interface passes
  // them on without padding or cutting.
  remote->ShowSuggestions(ui::RectF{nan, -inf, 3e38f, 12.5f}, {lone_surrogates, long_value, u""},
                          {u"label"});
  remote->HideSuggestions();
  // An empty rectangle with empty lists is still a call and has to arrive as the second show.
  remote->ShowSuggestions(ui::RectF{}, {}, {});
  tasks::RunLoop().RunUntilIdle();

  ASSERT_EQ(driver.shows.size(), 2u);
  const auto& first = driver.shows[0];
  // NaN is not equal to itself, so it needs isnan, while the infinity and the large 3e38f can be
  // compared directly.
  EXPECT_TRUE(std::isnan(first.bounds.x));
  EXPECT_EQ(first.bounds.y, -inf);
  EXPECT_EQ(first.bounds.width, 3e38f);
  EXPECT_EQ(first.bounds.height, 12.5f);
  EXPECT_EQ(first.values, (std::vector<std::u16string>{lone_surrogates, long_value, u""}));
  EXPECT_EQ(first.labels, std::vector<std::u16string>{u"label"});
  EXPECT_TRUE(driver.shows[1].values.empty());
  EXPECT_EQ(driver.hides, 1);
}

TEST_F(SuggestionInterfacesTest, AgentReceivesTheValue) {
  RecordingAgent agent;
  content::AssociatedReceiver<SuggestionAgentInterface> receiver(&agent);
  content::AssociatedRemote<SuggestionAgentInterface> remote;
  receiver.Bind(remote.BindNewEndpointAndPassReceiver(loop_.task_poster()), loop_.task_poster());
  const std::u16string odd{char16_t{0xDFFF}, u'z'};
  remote->AcceptSuggestion(odd);
  // The empty string is a value like any other and must arrive as a second entry, not be taken for
  // a missing one.
  remote->AcceptSuggestion(u"");
  tasks::RunLoop().RunUntilIdle();
  EXPECT_EQ(agent.accepted, (std::vector<std::u16string>{odd, u""}));
}

// Each message is written raw into the driver's end; only the last, a good hide, is served.
TEST_F(SuggestionInterfacesTest, MessagesThatAreNoCallAreDropped) {
  struct Case {
    const char* what;
    tasks::Pickle pickle;
  };
  std::vector<Case> cases;
  // An empty message lacks even the method number that every call starts with. In this interface 0
  // is show and 1 is hide, as the messages below use them.
  cases.push_back({"no method", tasks::Pickle()});
  {
    tasks::Pickle pickle;
    pickle.WriteUInt32(9);
    cases.push_back({"unknown method", pickle});
  }
  {
    tasks::Pickle pickle;
    pickle.WriteUInt32(0);
    // One float where the rectangle needs four, so reading stops inside the first argument.
    pickle.WriteUInt32(std::bit_cast<uint32_t>(1.0f));
    cases.push_back({"short rectangle", pickle});
  }
  {
    tasks::Pickle pickle;
    pickle.WriteUInt32(0);
    WriteRectF(&pickle, ui::RectF{1, 2, 3, 4});
    // One string follows the count, so the list runs out after its first entry. The call has to be
    // dropped whole, not delivered with the one value that could be read.
    pickle.WriteUInt32(0xFFFFFFFF);  // claims four billion values
    EXPECT_TRUE(WriteString16(&pickle, u"one"));
    cases.push_back({"list longer than the message", pickle});
  }
  {
    tasks::Pickle pickle;
    pickle.WriteUInt32(0);
    WriteRectF(&pickle, ui::RectF{1, 2, 3, 4});
    pickle.WriteUInt32(1);
    // A code unit takes two bytes, so three bytes make one and a half. The zero after it is a
    // well-formed empty label list, which leaves the odd length as the one thing wrong.
    EXPECT_TRUE(pickle.WriteData("abc", 3));  // half a code unit over
    pickle.WriteUInt32(0);
    cases.push_back({"odd byte count", pickle});
  }
  {
    tasks::Pickle pickle;
    pickle.WriteUInt32(0);
    WriteRectF(&pickle, ui::RectF{1, 2, 3, 4});
    // The message ends where the label list should begin. That differs from an empty list, which
    // would be written as a count of zero, so the call is not delivered with empty labels.
    EXPECT_TRUE(WriteString16List(&pickle, {u"value"}));
    cases.push_back({"labels missing", pickle});
  }

  RecordingDriver driver;
  content::AssociatedReceiver<SuggestionDriverInterface> receiver(&driver);
  // The test keeps one end and writes to it directly, since a remote would only produce
  // well-formed calls.
  auto [raw, served] = content::MessagePipe::Create();
  receiver.Bind(std::move(served), loop_.task_poster());
  for (const Case& bad : cases) {
    SCOPED_TRACE(bad.what);
    // Writing succeeds even for these messages: the pipe carries any bytes, and it is the
    // receiving side that turns them down.
    ASSERT_TRUE(raw.Write(PickleToMessage(bad.pickle)));
  }
  tasks::Pickle hide;
  hide.WriteUInt32(1);
  ASSERT_TRUE(raw.Write(PickleToMessage(hide)));
  tasks::RunLoop().RunUntilIdle();
  EXPECT_TRUE(driver.shows.empty());
  // The hide is written behind all the bad messages, so a count of one shows that none of them
  // closed the pipe or was taken for a hide.
  EXPECT_EQ(driver.hides, 1);
}

}  // namespace
}  // namespace host
