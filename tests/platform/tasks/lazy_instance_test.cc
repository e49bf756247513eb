/*
 * Checks one-time creation of a lazily built object under a thread race, and mutual exclusion by a
 * small lock. Eight threads race to the first Get of one global object; the state word is then
 * driven by hand from 0 through 1 to an address, and the lock is tried while held and under
 * contention. The object and its construction counter are globals, so the first test relies on
 * nothing having created the object before it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <latch>
#include <set>
#include <thread>
#include <vector>

#include "platform/tasks/memory/lazy_instance_state.h"
#include "platform/tasks/memory/lazy_object.h"
#include "platform/tasks/memory/slim_lock.h"
#include "platform/tasks/memory/slim_lock_guard.h"

namespace tasks {
namespace {

std::atomic<int> constructions = 0;

struct Slow {
  Slow() {
    ++constructions;
    // Widens the window in which the other threads find the object being created.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  int value = 42;
};

LazyObject<Slow> slow_object;

TEST(LazyObjectTest, EightRacingThreadsSeeOneConstructionAndOneAddress) {
  constexpr int kThreads = 8;
  EXPECT_EQ(slow_object.GetIfCreated(), nullptr);
  // The latch lets the threads go together when the eighth arrives, so their Get calls overlap
  // with the 20 ms construction.
  std::latch start(kThreads);
  // Sized before the threads start, so each one writes its own element and the vector never
  // reallocates under them.
  std::vector<Slow*> seen(kThreads);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&, i] {
      start.arrive_and_wait();
      seen[i] = &slow_object.Get();
      EXPECT_EQ(seen[i]->value, 42);
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(constructions, 1);
  EXPECT_EQ(std::set<Slow*>(seen.begin(), seen.end()).size(), 1u);
  EXPECT_EQ(slow_object.GetIfCreated(), seen[0]);
}

TEST(LazyInstanceStateTest, WordGoesFromZeroThroughOneToTheAddress) {
  LazyInstanceState state;
  int instance = 0;
  EXPECT_EQ(state.word(), 0u);
  ASSERT_TRUE(state.BeginCreation());
  EXPECT_EQ(state.word(), 1u);
  EXPECT_EQ(state.instance(), nullptr);

  std::atomic<bool> waiter_returned = false;
  std::thread waiter([&] {
    EXPECT_FALSE(state.BeginCreation());  // Waits until the instance is published.
    waiter_returned = true;
    EXPECT_EQ(state.instance(), &instance);
  });
  // Gives the waiter time to return too early. If that thread starts late the check below still
  // passes, so a slow machine causes no false failure.
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(waiter_returned);
  state.CompleteCreation(&instance);
  waiter.join();
  EXPECT_EQ(state.word(), reinterpret_cast<std::uintptr_t>(&instance));
  EXPECT_FALSE(state.BeginCreation());
}

TEST(SlimLockTest, TryAcquireFailsWhileHeld) {
  SlimLock lock;
  ASSERT_TRUE(lock.TryAcquire());
  EXPECT_FALSE(lock.TryAcquire());
  std::thread other([&] { EXPECT_FALSE(lock.TryAcquire()); });
  other.join();
  lock.Release();
  EXPECT_TRUE(lock.TryAcquire());
  lock.Release();
}

TEST(SlimLockTest, ContendedThreadsExcludeEachOther) {
  constexpr int kThreads = 8;
  constexpr int kIncrements = 20000;
  SlimLock lock;
  long counter = 0;  // Plain on purpose: only the lock protects it.
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&] {
      for (int n = 0; n < kIncrements; ++n) {
        SlimLockGuard guard(lock);
        ++counter;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  // The sum is 8 * 20000 = 160000; two increments that overlapped could lose one and leave less.
  EXPECT_EQ(counter, long{kThreads} * kIncrements);
  EXPECT_TRUE(lock.TryAcquire());
  lock.Release();
}

}  // namespace
}  // namespace tasks
