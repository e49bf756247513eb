#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "platform/tasks/callbacks/bind.h"
#include "platform/tasks/callbacks/repeatable_callback.h"
#include "platform/tasks/callbacks/run_once_callback.h"
#include "platform/tasks/callbacks/weak_pointer_factory.h"

namespace tasks {
namespace {

// Counts destructions of bound arguments, including those of its copies.
class DestructionCounter {
 public:
  explicit DestructionCounter(int* destroyed) : destroyed_(destroyed) {}
  // Copies keep the same pointer, so the end of each one counts. Declaring the copy constructor
  // also leaves the class without a move constructor: a move makes a copy, and the object moved
  // from counts when it dies.
  DestructionCounter(const DestructionCounter&) = default;
  ~DestructionCounter() { ++*destroyed_; }

 private:
  int* destroyed_;
};

int Add(int a, int b) { return a + b; }

// Taking the pointer by value means that the callback has to move its bound argument into the
// call; a copy would not compile.
int TakeOwnership(std::unique_ptr<int> value, int extra) { return *value + extra; }

class Receiver {
 public:
  void Record(int value) { last_ = value; }
  [[nodiscard]] int last() const { return last_; }
  WeakPointer<Receiver> GetWeakPointer() { return weak_factory_.GetWeakPointer(); }

 private:
  int last_ = 0;
  // Declared last, so it is destroyed first and the weak pointers are invalid before the other
  // members go.
  WeakPointerFactory<Receiver> weak_factory_{this};
};

TEST(RunOnceCallbackTest, BindsLeadingArgumentsAndLeavesTheRestToTheCall) {
  // The bound 2 becomes the first parameter and the call supplies the second, giving 2 + 5 = 7.
  // Running needs an rvalue and leaves the callback null.
  RunOnceCallback<int(int)> add_two = BindRunOnce(&Add, 2);
  EXPECT_EQ(std::move(add_two).Run(5), 7);
  EXPECT_TRUE(add_two.is_null());

  RunOnceCallback<int(int, int)> unbound = BindRunOnce(&Add);
  EXPECT_EQ(std::move(unbound).Run(3, 4), 7);

  RunOnceCallback<int()> lambda = BindRunOnce(
      [](const std::string& s, int n) { return n + int(s.size()); }, std::string("abc"), 1);
  EXPECT_EQ(std::move(lambda).Run(), 4);
}

TEST(RunOnceCallbackTest, MovesMoveOnlyBoundArgumentsIntoTheCall) {
  RunOnceCallback<int(int)> callback = BindRunOnce(&TakeOwnership, std::make_unique<int>(40));
  RunOnceCallback<int(int)> moved = std::move(callback);
  EXPECT_TRUE(callback.is_null());
  EXPECT_EQ(std::move(moved).Run(2), 42);
}

TEST(RunOnceCallbackTest, DestroysBoundArgumentsAfterRunningOrWhenDroppedUnrun) {
  int destroyed = 0;
  {
    RunOnceClosure callback =
        BindRunOnce([](const DestructionCounter&) {}, DestructionCounter(&destroyed));
    destroyed = 0;  // The temporary's destruction does not count.
    std::move(callback).Run();
    // Checked while the callback is still in scope: the run itself destroys the argument. The
    // check after the block shows that leaving the scope does not destroy it again.
    EXPECT_EQ(destroyed, 1);
  }
  EXPECT_EQ(destroyed, 1);

  {
    RunOnceClosure never_run =
        BindRunOnce([](const DestructionCounter&) {}, DestructionCounter(&destroyed));
    // Discards the destructions caused by binding, so that the 1 below comes from dropping the
    // unrun callback.
    destroyed = 0;
  }
  EXPECT_EQ(destroyed, 1);
}

TEST(RepeatableCallbackTest, CopiesShareOneStateThatTheLastReleaseDestroys) {
  int destroyed = 0;
  auto counting = [](const DestructionCounter&, int* runs) { ++*runs; };
  int runs = 0;
  // Holding the first two callbacks by pointer lets the test destroy each one at a chosen point,
  // before the third.
  auto first = std::make_unique<RepeatableClosure>(
      BindRepeatable(counting, DestructionCounter(&destroyed), &runs));
  destroyed = 0;
  auto second = std::make_unique<RepeatableClosure>(*first);
  RepeatableClosure third = *second;
  EXPECT_TRUE(*first == third);

  first->Run();
  second->Run();
  third.Run();
  third.Run();
  EXPECT_EQ(runs, 4);

  first.reset();
  second.reset();
  EXPECT_EQ(destroyed, 0);
  third.Reset();
  EXPECT_EQ(destroyed, 1);
}

TEST(RepeatableCallbackTest, ConvertsToRunOnceWithoutConsumingTheSharedState) {
  int total = 0;
  RepeatableCallback<void(int)> add =
      BindRepeatable([](int* sum, int value) { *sum += value; }, &total);
  // Converting copies the callback and leaves add usable, so the total is 5 + 1 + 1 = 7.
  RunOnceCallback<void(int)> once = add;
  std::move(once).Run(5);
  add.Run(1);
  add.Run(1);
  EXPECT_EQ(total, 7);
}

// Each way a running callback can drop the last reference to itself; the bound text must
// outlive the run and go with the state right after it.
TEST(RepeatableCallbackTest, SurvivesReleasingItselfWhileRunning) {
  struct Owner {
    RepeatableClosure callback;
  };
  using Release = void (*)(std::unique_ptr<Owner> * holder);
  const struct {
    const char* name;
    Release release;
  } cases[] = {
      {"destroys its owner", [](std::unique_ptr<Owner>* holder) { holder->reset(); }},
      {"resets itself", [](std::unique_ptr<Owner>* holder) { (*holder)->callback.Reset(); }},
      {"is overwritten",
       [](std::unique_ptr<Owner>* holder) { (*holder)->callback = BindRepeatable([] {}); }},
      {"moves into a run-once callback that is dropped",
       [](std::unique_ptr<Owner>* holder) {
         RunOnceClosure once = std::move((*holder)->callback);
       }},
      {"moves into a copy that is dropped",
       [](std::unique_ptr<Owner>* holder) {
         const RepeatableClosure moved = std::move((*holder)->callback);
       }},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    auto owner = std::make_unique<Owner>();
    std::string seen;
    int destroyed = 0;
    owner->callback = BindRepeatable(
        [](Release release, std::unique_ptr<Owner>* holder, std::string* out, int* destroyed,
           const std::string& text, const DestructionCounter&) {
          release(holder);
          *out = text + (*destroyed == 0 ? " (alive)" : " (gone)");
        },
        test.release, &owner, &seen, &destroyed, std::string("bound text"),
        DestructionCounter(&destroyed));
    destroyed = 0;  // The temporary counter.
    owner->callback.Run();
    EXPECT_EQ(seen, "bound text (alive)");
    EXPECT_EQ(destroyed, 1);
  }
}

// A callback that runs itself again and releases itself in the inner run stays alive until the
// outer run returns.
TEST(RepeatableCallbackTest, SurvivesReleasingItselfInANestedRun) {
  RepeatableClosure callback;
  std::string seen;
  int depth = 0;
  callback = BindRepeatable(
      [](RepeatableClosure* self, int* depth, std::string* out, const std::string& text) {
        if (++*depth == 1) {
          self->Run();
          *out += text;  // The inner run released the state.
        } else {
          self->Reset();
          *out += text + " ";
        }
      },
      &callback, &depth, &seen, std::string("bound"));
  callback.Run();
  EXPECT_TRUE(callback.is_null());
  EXPECT_EQ(seen, "bound bound");
}

TEST(WeakBoundCallbackTest, RunsWhileTheReceiverLivesAndDoesNothingAfterwards) {
  auto receiver = std::make_unique<Receiver>();
  RepeatableCallback<void(int)> record =
      BindRepeatable(&Receiver::Record, receiver->GetWeakPointer());
  // Binds every argument in advance, so the later run has a value ready and must still drop the
  // call once the receiver is gone.
  RunOnceClosure record_later = BindRunOnce(&Receiver::Record, receiver->GetWeakPointer(), 9);

  EXPECT_FALSE(record.IsCancelled());
  record.Run(3);
  EXPECT_EQ(receiver->last(), 3);

  receiver.reset();
  EXPECT_TRUE(record.IsCancelled());
  EXPECT_TRUE(record_later.IsCancelled());
  record.Run(4);  // Must not touch the destroyed receiver (ASan would report it).
  std::move(record_later).Run();
}

TEST(WeakBoundCallbackTest, PlainAndOwningReceivers) {
  Receiver plain;
  // A raw pointer does not keep its receiver alive, so plain has to outlive the run.
  BindRunOnce(&Receiver::Record, &plain, 6).Run();
  EXPECT_EQ(plain.last(), 6);

  auto shared = std::make_shared<Receiver>();
  // The callback holds its own share of the receiver, which survives shared.reset(). Running
  // destroys the bound arguments, so the receiver ends there although keeps_alive is still in
  // scope.
  RunOnceClosure keeps_alive = BindRunOnce(&Receiver::Record, shared, 8);
  std::weak_ptr<Receiver> watch = shared;
  shared.reset();
  EXPECT_FALSE(watch.expired());
  std::move(keeps_alive).Run();
  EXPECT_TRUE(watch.expired());
}

}  // namespace
}  // namespace tasks
