/*
 * Checks which observers a list notifies, and what it still holds afterwards, when observers add,
 * remove, walk or destroy the list from inside a notification. Harness owns five observers and one
 * list; its walk calls OnEvent, which goes to Notified, which writes to a log and runs the
 * reactions due for that observer. A table of scenarios is run with weak and with plain entries,
 * and the logs are compared as text. Separate tests cover changes outside a walk and observers
 * that were destroyed while listed.
 */
#include "common/observers/observer_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/observers/plain_observer_entry.h"
#include "platform/tasks/callbacks/observer_base.h"

namespace host {
namespace {

// What an observer does, once, the first time it is notified.
enum class Action { kRemove, kAdd, kWalk, kDestroyList };

// Reactions with the same trigger run in the order in which they are listed. The target has no
// meaning for kWalk and kDestroyList.
struct Reaction {
  int trigger;  // the observer whose first notification runs the action
  Action action;
  int target = 0;  // the observer added or removed
};

template <typename Entry>
class Harness;

class TestObserver : public tasks::ObserverBase {
 public:
  virtual ~TestObserver() = default;
  virtual void OnEvent() = 0;
};

template <typename Entry>
class RecordingObserver final : public TestObserver {
 public:
  void OnEvent() override { harness->Notified(id); }
  Harness<Entry>* harness = nullptr;
  int id = 0;
};

// Walks one list of observers 0 to 4, records every notification as a line such as
// "0 1 [1 2]=3 2" (a nested walk in brackets, followed by the list's places after it), and
// runs each reaction at its trigger's first notification.
template <typename Entry>
class Harness {
 public:
  using List = ObserverList<TestObserver, Entry>;

  Harness(typename List::Policy policy, const std::vector<int>& initial,
          std::vector<Reaction> reactions)
      : list_(std::make_unique<List>(policy)), reactions_(std::move(reactions)) {
    for (int i = 0; i < kObservers; ++i) {
      // The observers keep the harness's address, so a harness must stay where it was built.
      observers_[i].harness = this;
      observers_[i].id = i;
    }
    for (int id : initial) ObserverListAdd(*list_, Observer(id));
  }

  void Walk() {
    for (TestObserver& observer : *list_) observer.OnEvent();
  }

  void Notified(int id) {
    if (!calls_.empty() && calls_.back() != '[') calls_ += ' ';
    calls_ += std::to_string(id);
    for (Reaction& reaction : reactions_) {
      if (reaction.trigger != id) continue;
      // Cleared before the action runs: a nested walk notifies the same observer again, and a
      // kWalk still armed would start walks without end.
      reaction.trigger = -1;
      switch (reaction.action) {
        case Action::kRemove:
          ObserverListRemove(*list_, Observer(reaction.target));
          break;
        case Action::kAdd:
          ObserverListAdd(*list_, Observer(reaction.target));
          break;
        case Action::kWalk:
          calls_ += " [";
          Walk();
          // A reaction in the nested walk may have destroyed the list, so it is tested before its
          // places are counted.
          calls_ += list_ ? "]=" + std::to_string(list_->entry_count()) : "]";
          break;
        case Action::kDestroyList:
          // Later reactions would use the list that is now gone, so the method returns at once.
          // The walk that led here is still running and has to notice the loss and end.
          list_.reset();
          return;
      }
    }
  }

  // The observers listed now, in order, as one line; "gone" when the list was destroyed.
  std::string Listed() {
    if (!list_) return "gone";
    std::string ids;
    reactions_.clear();
    for (TestObserver& observer : *list_) {
      if (!ids.empty()) ids += ' ';
      ids += std::to_string(static_cast<RecordingObserver<Entry>&>(observer).id);
    }
    return ids;
  }

  [[nodiscard]] const std::string& calls() const { return calls_; }
  [[nodiscard]] List* list() const { return list_.get(); }

 private:
  static constexpr int kObservers = 5;
  TestObserver* Observer(int id) { return &observers_[id]; }

  // Declared before list_, so the list is destroyed first, while its observers still exist.
  RecordingObserver<Entry> observers_[kObservers];
  std::unique_ptr<List> list_;
  std::vector<Reaction> reactions_;
  std::string calls_;
};

struct WalkCase {
  const char* name;
  std::vector<int> initial;
  std::vector<Reaction> reactions;
  const char* calls;
  const char* listed_after;
  // Compared only while the list exists; the rows that end in "gone" carry 0 as a filler.
  std::size_t count_after;
  bool reach_existing_only = false;
  friend void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }
};

// In RemovesThenAddsAgain, 1 loses its old place and gets a new one at the end, so the walk goes 0
// 2 1. In NestedWalkRemovesAhead the inner walk stops after 2, since 3 was just removed, but four
// places remain until the outer walk ends.
const WalkCase kWalkCases[] = {
    {"RemovesItself", {0, 1, 2}, {{1, Action::kRemove, 1}}, "0 1 2", "0 2", 2},
    {"RemovesLaterEntry", {0, 1, 2}, {{0, Action::kRemove, 2}}, "0 1", "0 1", 2},
    {"RemovesEarlierEntry", {0, 1, 2}, {{1, Action::kRemove, 0}}, "0 1 2", "1 2", 2},
    {"RemovesEveryone",
     {0, 1, 2},
     {{0, Action::kRemove, 0}, {0, Action::kRemove, 1}, {0, Action::kRemove, 2}},
     "0",
     "",
     0},
    {"RemovesUnlisted", {0, 1}, {{0, Action::kRemove, 4}}, "0 1", "0 1", 2},
    {"AddsNewObserver",
     {0, 1},
     {{0, Action::kAdd, 3}, {3, Action::kAdd, 4}},
     "0 1 3 4",
     "0 1 3 4",
     4},
    {"AddsListedObserver", {0, 1}, {{0, Action::kAdd, 1}}, "0 1", "0 1", 2},
    {"RemovesThenAddsAgain",
     {0, 1, 2},
     {{0, Action::kRemove, 1}, {0, Action::kAdd, 1}},
     "0 2 1",
     "0 2 1",
     3},
    {"AddsButReachesExistingOnly", {0, 1}, {{0, Action::kAdd, 3}}, "0 1", "0 1 3", 3, true},
    // The inner walk sees the mark and its end leaves the three places for the outer walk.
    {"NestedWalkCompactsAtOuterEnd",
     {0, 1, 2},
     {{1, Action::kRemove, 0}, {1, Action::kWalk}},
     "0 1 [1 2]=3 2",
     "1 2",
     2},
    {"NestedWalkRemovesAhead",
     {0, 1, 2, 3},
     {{1, Action::kWalk}, {2, Action::kRemove, 3}},
     "0 1 [0 1 2]=4 2",
     "0 1 2",
     3},
    {"DestroysListMidWalk", {0, 1, 2}, {{1, Action::kDestroyList}}, "0 1", "gone", 0},
    {"DestroysListInNestedWalk",
     {0, 1, 2},
     {{0, Action::kWalk}, {1, Action::kDestroyList}},
     "0 [0 1]",
     "gone",
     0},
};

class ObserverListWalkTest : public ::testing::TestWithParam<WalkCase> {};

template <typename Entry>
void RunWalkCase(const WalkCase& c) {
  using List = ObserverList<TestObserver, Entry>;
  Harness<Entry> harness(
      c.reach_existing_only ? List::Policy::kReachExisting : List::Policy::kReachAdded, c.initial,
      c.reactions);
  harness.Walk();
  EXPECT_EQ(harness.calls(), c.calls);
  EXPECT_EQ(harness.Listed(), c.listed_after);
  if (harness.list() != nullptr) {
    // Both counts must agree: a place that was marked by a removal during the walk and never
    // dropped would make entry_count larger.
    EXPECT_EQ(harness.list()->count(), c.count_after);
    EXPECT_EQ(harness.list()->entry_count(), c.count_after);
  }
}

TEST_P(ObserverListWalkTest, WeakEntries) { RunWalkCase<ObserverEntry<TestObserver>>(GetParam()); }

TEST_P(ObserverListWalkTest, PlainEntries) {
  RunWalkCase<PlainObserverEntry<TestObserver>>(GetParam());
}

// The row's name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Scenarios, ObserverListWalkTest, ::testing::ValuesIn(kWalkCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ObserverListTest, RemovalOutsideWalkShrinksAtOnceKeepingOrder) {
  Harness<ObserverEntry<TestObserver>> harness(ObserverList<TestObserver>::Policy::kReachAdded,
                                               {0, 1, 2, 3}, {});
  harness.Walk();
  ObserverList<TestObserver>& list = *harness.list();
  ASSERT_EQ(list.entry_count(), 4u);
  // Removal of an observer taken from a walk that has ended.
  TestObserver* second = nullptr;
  {
    // The braces end the iterator's life before the removal. With a walk still open, the place
    // would only be marked and entry_count would stay 4.
    auto it = list.begin();
    ++it;
    second = &*it;
  }
  ObserverListRemove(list, second);
  EXPECT_EQ(list.entry_count(), 3u);
  EXPECT_EQ(list.count(), 3u);
  EXPECT_EQ(harness.Listed(), "0 2 3");
}

TEST(ObserverListTest, AddingTwiceKeepsOneEntryAndRemovingFromEmptyListDoesNothing) {
  ObserverList<TestObserver> list;
  RecordingObserver<ObserverEntry<TestObserver>> observer;
  ObserverListRemove(list, &observer);
  EXPECT_EQ(list.count(), 0u);
  EXPECT_TRUE(list.begin() == list.end());
  ObserverListAdd(list, &observer);
  ObserverListAdd(list, &observer);
  EXPECT_EQ(list.count(), 1u);
  EXPECT_EQ(list.entry_count(), 1u);
  ObserverListRemove(list, &observer);
  EXPECT_EQ(list.entry_count(), 0u);
}

// A weak entry that counts every look at it and never reports its observer dead, so that a
// look shows as a count instead of stopping the process.
class CountingEntry {
 public:
  CountingEntry() = default;
  explicit CountingEntry(TestObserver* observer) : entry_(observer) {}

  [[nodiscard]] bool IsLive() const {
    ++inspections;
    return entry_.IsLive();
  }
  [[nodiscard]] bool IsDead() const {
    ++inspections;
    return false;
  }
  [[nodiscard]] TestObserver* current() const {
    ++inspections;
    return entry_.current();
  }

  // Static, so copies of an entry share one count and the const methods can raise it.
  static inline int inspections = 0;

 private:
  ObserverEntry<TestObserver> entry_;
};

TEST(ObserverListTest, DestroyingListWithDestroyedObserverInspectsNothing) {
  auto list = std::make_unique<ObserverList<TestObserver, CountingEntry>>();
  auto observer = std::make_unique<RecordingObserver<CountingEntry>>();
  ObserverListAdd(*list, observer.get());
  observer.reset();  // A breach by the caller, but the list's destruction only releases.
  // Adding may itself look at entries, so the count restarts here and covers the destruction
  // alone.
  CountingEntry::inspections = 0;
  list.reset();
  EXPECT_EQ(CountingEntry::inspections, 0);
}

TEST(ObserverListDeathTest, WalkStopsProcessOnObserverDestroyedWhileListed) {
  ObserverList<TestObserver> list;
  auto observer = std::make_unique<RecordingObserver<ObserverEntry<TestObserver>>>();
  ObserverListAdd(list, observer.get());
  observer.reset();
  // The loop runs in a child process, so this one goes on after the stop. IsDead must appear in
  // what the child writes to stderr; a crash for another reason does not pass.
  EXPECT_DEATH(
      {
        for (TestObserver& o : list) o.OnEvent();
      },
      "IsDead");
}

}  // namespace
}  // namespace host
