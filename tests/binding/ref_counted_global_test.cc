#include "binding/ref_counted_global.h"

#include <gtest/gtest.h>
#include <node.h>
#include <uv.h>
#include <v8.h>

#include <memory>
#include <thread>

#include "platform/tasks/main_thread.h"
#include "platform/tasks/message_loop.h"
#include "platform/tasks/run_loop.h"

namespace host {
namespace {

using v8::Local;

// A real isolate owned and locked by the main thread, which runs a message loop.
class RefCountedGlobalTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    tasks::MainThread::MarkCurrentThread();
    platform_ = node::MultiIsolatePlatform::Create(2).release();
    v8::V8::InitializePlatform(platform_);
    v8::V8::Initialize();
  }

  void SetUp() override {
    allocator_ = node::ArrayBufferAllocator::Create();
    isolate_ = node::NewIsolate(allocator_.get(), uv_default_loop(), platform_);
    locker_ = std::make_unique<v8::Locker>(isolate_);
    isolate_->Enter();
  }

  void TearDown() override {
    loop_.reset();
    isolate_->Exit();
    locker_.reset();
    platform_->UnregisterIsolate(isolate_);
    isolate_->Dispose();
  }

  // A weak probe of a fresh object, and a RefCountedGlobal holding the same object.
  RefCountedGlobal MakeHeld(v8::Global<v8::Object>& probe) {
    const v8::HandleScope scope(isolate_);
    const v8::Context::Scope context_scope(v8::Context::New(isolate_));
    const Local<v8::Object> object = v8::Object::New(isolate_);
    probe.Reset(isolate_, object);
    probe.SetWeak();
    return RefCountedGlobal::Create(isolate_, object);
  }

  void CollectGarbage() { isolate_->LowMemoryNotification(); }

  static inline node::MultiIsolatePlatform* platform_ = nullptr;
  std::unique_ptr<tasks::MessageLoop> loop_ = std::make_unique<tasks::MessageLoop>();
  std::unique_ptr<node::ArrayBufferAllocator> allocator_;
  v8::Isolate* isolate_ = nullptr;
  std::unique_ptr<v8::Locker> locker_;
};

TEST_F(RefCountedGlobalTest, EmptyValueGivesInvalidHandle) {
  const v8::HandleScope scope(isolate_);
  const RefCountedGlobal held = RefCountedGlobal::Create(isolate_, Local<v8::Value>());
  EXPECT_FALSE(held.IsValid());
  EXPECT_TRUE(held.NewHandle(isolate_).IsEmpty());
  EXPECT_FALSE(RefCountedGlobal().IsValid());
}

TEST_F(RefCountedGlobalTest, CopiesShareOneValueUntilTheLastRelease) {
  v8::Global<v8::Object> probe;
  auto held = std::make_unique<RefCountedGlobal>(MakeHeld(probe));
  {
    const v8::HandleScope scope(isolate_);
    EXPECT_TRUE(held->IsValid());
    EXPECT_TRUE(held->NewHandle(isolate_)->StrictEquals(probe.Get(isolate_)));
  }
  RefCountedGlobal copy = *held;
  RefCountedGlobal moved = std::move(copy);
  held.reset();
  CollectGarbage();
  EXPECT_FALSE(probe.IsEmpty());
  {
    const v8::HandleScope scope(isolate_);
    EXPECT_TRUE(moved.NewHandle(isolate_)->StrictEquals(probe.Get(isolate_)));
  }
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
  EXPECT_FALSE(probe.IsEmpty());
  tasks::RunLoop().RunUntilIdle();
  CollectGarbage();
  EXPECT_TRUE(probe.IsEmpty());
}

TEST_F(RefCountedGlobalTest, ReleaseTaskThatNeverRunsStillDisposesOnMainThread) {
  v8::Global<v8::Object> probe;
  RefCountedGlobal held = MakeHeld(probe);
  std::thread([taken = std::move(held)]() mutable { taken = RefCountedGlobal(); }).join();
  loop_->Shutdown();
  CollectGarbage();
  EXPECT_TRUE(probe.IsEmpty());
}

}  // namespace
}  // namespace host
