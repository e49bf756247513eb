/*
 * Watches one script object through a weak probe while RefCountedGlobal handles to it are copied,
 * moved and dropped. Each lifetime test forces a garbage collection and then reads the probe:
 * while any handle still holds the object the probe stays set, and once the value is disposed the
 * collection empties it. The last release is tried on the main thread, on a worker with the loop
 * run afterwards, and on a worker with the loop shut down instead.
 */
#include "binding/ref_counted_global.h"

#include <gtest/gtest.h>
#include <v8.h>

#include <memory>
#include <thread>

#include "platform/tasks/loop/main_thread.h"
#include "platform/tasks/loop/message_loop.h"
#include "platform/tasks/loop/run_loop.h"
#include "tests/support/script_test_engine.h"

namespace host {
namespace {

using v8::Local;

// The engine's isolate is locked by the main thread, which runs a message loop.
class RefCountedGlobalTest : public testing::ScriptTest {
 protected:
  RefCountedGlobalTest() { tasks::MainThread::MarkCurrentThread(); }

  // A weak probe of a fresh object, and a RefCountedGlobal holding the same object.
  RefCountedGlobal MakeHeld(v8::Global<v8::Object>& probe) {
    // The local handle must end with this scope, or it would keep the object alive and the probe
    // would never empty.
    const v8::HandleScope scope(isolate());
    const Local<v8::Object> object = v8::Object::New(isolate());
    probe.Reset(isolate(), object);
    probe.SetWeak();
    return RefCountedGlobal::Create(isolate(), object);
  }

  tasks::MessageLoop loop_;
};

TEST_F(RefCountedGlobalTest, EmptyValueGivesInvalidHandle) {
  const RefCountedGlobal held = RefCountedGlobal::Create(isolate(), Local<v8::Value>());
  EXPECT_FALSE(held.IsValid());
  EXPECT_TRUE(held.NewHandle(isolate()).IsEmpty());
  EXPECT_FALSE(RefCountedGlobal().IsValid());
}

TEST_F(RefCountedGlobalTest, CopiesShareOneValueUntilTheLastRelease) {
  v8::Global<v8::Object> probe;
  auto held = std::make_unique<RefCountedGlobal>(MakeHeld(probe));
  const auto holds_probe = [&](const RefCountedGlobal& handle) {
    const v8::HandleScope scope(isolate());
    return handle.NewHandle(isolate())->StrictEquals(probe.Get(isolate()));
  };
  EXPECT_TRUE(held->IsValid());
  EXPECT_TRUE(holds_probe(*held));
  RefCountedGlobal copy = *held;
  RefCountedGlobal moved = std::move(copy);
  held.reset();
  CollectGarbage();
  ASSERT_FALSE(probe.IsEmpty());
  EXPECT_TRUE(holds_probe(moved));
  // The last release on the main thread disposes the value at once.
  moved = RefCountedGlobal();
  CollectGarbage();
  EXPECT_TRUE(probe.IsEmpty());
}

TEST_F(RefCountedGlobalTest, LastReleaseOnWorkerThreadDisposesInMainThreadTask) {
  v8::Global<v8::Object> probe;
  RefCountedGlobal held = MakeHeld(probe);
  std::thread([taken = std::move(held)]() mutable { taken = RefCountedGlobal(); }).join();
  CollectGarbage();
  // The collection cannot free the object yet, because the worker's release has only queued the
  // disposal for the main thread.
  EXPECT_FALSE(probe.IsEmpty());
  tasks::RunLoop().RunUntilIdle();
  CollectGarbage();
  EXPECT_TRUE(probe.IsEmpty());
}

TEST_F(RefCountedGlobalTest, ReleaseTaskThatNeverRunsStillDisposesOnMainThread) {
  v8::Global<v8::Object> probe;
  RefCountedGlobal held = MakeHeld(probe);
  std::thread([taken = std::move(held)]() mutable { taken = RefCountedGlobal(); }).join();
  // Shutting down drops the queued task without running it, and the value must still be released
  // by then.
  loop_.Shutdown();
  CollectGarbage();
  EXPECT_TRUE(probe.IsEmpty());
}

}  // namespace
}  // namespace host
