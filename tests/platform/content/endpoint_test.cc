/*
 * Exercises typed calls that travel from an InterfaceCaller to an InterfaceBinding, across threads
 * and within one. A pair is created unbound. Calls sent before the binding is attached wait in it,
 * and after attachment they run as tasks on the binding's thread. Closing one end reaches the
 * other through its disconnect handler, which comes behind the calls already sent.
 */
#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/content/interfaces/endpoint_pair.h"
#include "platform/content/interfaces/interface_binding.h"
#include "platform/content/interfaces/interface_caller.h"
#include "platform/tasks/callbacks/bind.h"
#include "platform/tasks/logging/source_location.h"
#include "platform/tasks/loop/message_loop.h"
#include "platform/tasks/loop/run_loop.h"
#include "platform/tasks/loop/task_thread.h"

namespace content {
namespace {

// One method takes a copyable argument and the other a move-only one, so both kinds must survive
// the trip through a stored call.
class Recorder {
 public:
  virtual ~Recorder() = default;
  virtual void Record(std::string text) = 0;
  virtual void Take(std::unique_ptr<int> value) = 0;
};

// Lives on the thread whose loop runs it; counts what reached it.
class RecordingImpl final : public Recorder {
 public:
  void Record(std::string text) override { texts.push_back(std::move(text)); }
  void Take(std::unique_ptr<int> value) override { texts.push_back(std::to_string(*value)); }

  std::vector<std::string> texts;
  // Declared last, so it is destroyed first and the binding is gone before the texts that calls
  // append to.
  InterfaceBinding<Recorder> binding{this};
};

// Runs `task` on `thread` and waits for it.
void RunOn(tasks::TaskThread& thread, tasks::RunOnceClosure task) {
  // The posted task refers to this local promise, which stays alive because the function does not
  // return before the task has set it.
  std::promise<void> done;
  thread.task_poster()->PostTask(tasks::SourceLocation::Current(),
                                 tasks::BindRunOnce(
                                     [&done](tasks::RunOnceClosure inner) {
                                       std::move(inner).Run();
                                       done.set_value();
                                     },
                                     std::move(task)));
  done.get_future().wait();
}

TEST(EndpointTest, CallsCrossThreadsInOrderAndWaitForTheBinding) {
  tasks::MessageLoop loop;
  tasks::TaskThread thread("binding");
  thread.Start();
  EndpointPair<Recorder> pair = EndpointPair<Recorder>::Create();
  InterfaceCaller<Recorder> caller(std::move(pair.caller));

  // Calls made before the far end is bound wait for it, and keep their order with later ones.
  caller.Send(tasks::SourceLocation::Current(), &Recorder::Record, std::string("one"));
  // Take records the number as text, so this call appears as "2" in the expected list.
  caller.Send(tasks::SourceLocation::Current(), &Recorder::Take, std::make_unique<int>(2));
  auto impl = std::make_unique<RecordingImpl>();
  // Bind runs on the other thread because calls are delivered on the thread that binds.
  RunOn(thread, tasks::BindRunOnce(
                    [](RecordingImpl* target, PendingBinding<Recorder> binding) {
                      target->binding.Bind(std::move(binding));
                    },
                    impl.get(), std::move(pair.binding)));
  caller.Send(tasks::SourceLocation::Current(), &Recorder::Record, std::string("three"));

  // Once the caller closes, the binding's disconnect handler runs after every earlier call.
  std::promise<std::vector<std::string>> seen;
  // The handler is installed on the binding's own thread, and RunOn waits for it, so it is in
  // place before the caller closes.
  RunOn(thread, tasks::BindRunOnce(
                    [](RecordingImpl* target, std::promise<std::vector<std::string>>* out) {
                      target->binding.set_disconnect_handler(tasks::BindRunOnce(
                          [](RecordingImpl* t, std::promise<std::vector<std::string>>* o) {
                            o->set_value(t->texts);
                          },
                          target, out));
                    },
                    impl.get(), &seen));
  caller.Reset();
  // The list was copied on the binding's thread, so this thread never reads the implementation's
  // texts directly.
  EXPECT_EQ(seen.get_future().get(), (std::vector<std::string>{"one", "2", "three"}));
  // Ownership moves into the task, so the binding is destroyed on the thread it was bound on.
  RunOn(thread, tasks::BindRunOnce([](std::unique_ptr<RecordingImpl>) {}, std::move(impl)));
}

TEST(EndpointTest, ClosingEitherEndIsSeenByTheOther) {
  tasks::MessageLoop loop;
  struct Case {
    const char* name;
    bool bind_first;
  };
  // The far end is closed once while still pending and once after being bound; the caller must
  // learn of both.
  for (const Case& c : {Case{"pending end dropped", false}, Case{"bound end reset", true}}) {
    SCOPED_TRACE(c.name);
    EndpointPair<Recorder> pair = EndpointPair<Recorder>::Create();
    InterfaceCaller<Recorder> caller(std::move(pair.caller));
    bool disconnected = false;
    tasks::RunLoop run_loop;
    caller.set_disconnect_handler(tasks::BindRunOnce(
        [](bool* flag, tasks::RepeatableClosure quit) {
          *flag = true;
          quit.Run();
        },
        &disconnected, run_loop.QuitClosure()));
    RecordingImpl impl;
    if (c.bind_first) {
      impl.binding.Bind(std::move(pair.binding));
      impl.binding.Reset();
    } else {
      pair.binding.Reset();
    }
    // The caller still counts as bound right after the far end closes, because the news arrives as
    // a task that needs the loop below to run.
    EXPECT_TRUE(caller.is_bound());
    run_loop.Run();
    EXPECT_TRUE(disconnected);
  }
}

}  // namespace
}  // namespace content
