// The application's ready promise in a real isolate: one promise, resolved exactly when the
// application becomes ready.
#include <gtest/gtest.h>
#include <unistd.h>
#include <uv.h>
#include <v8.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/application.h"
#include "core/script_environment.h"
#include "platform/tasks/bind.h"
#include "platform/tasks/command_line.h"
#include "platform/tasks/main_thread.h"
#include "platform/tasks/message_loop.h"

namespace host {
namespace {

class ApplicationReadyTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    tasks::MainThread::MarkCurrentThread();
    main_loop_ = new tasks::MessageLoop();
    // Becoming ready makes the user-data directory; keep it out of the real home.
    static const std::string user_data_switch = "--user-data-dir=" + UserDataDirectory().string();
    const char* const argv[] = {"application_ready_tests", user_data_switch.c_str()};
    static_cast<void>(tasks::CommandLine::Init(2, argv));
    environment_ = new ScriptEnvironment(uv_default_loop());
  }

  static void TearDownTestSuite() { std::filesystem::remove_all(UserDataDirectory()); }

  static std::filesystem::path UserDataDirectory() {
    return std::filesystem::temp_directory_path() /
           ("application-ready-" + std::to_string(::getpid()));
  }

  static inline tasks::MessageLoop* main_loop_ = nullptr;
  static inline ScriptEnvironment* environment_ = nullptr;
};

TEST_F(ApplicationReadyTest, PromiseAskedBeforeReadyResolvesWhenReady) {
  v8::Isolate* const isolate = environment_->isolate();
  const v8::HandleScope handle_scope(isolate);
  Application application(tasks::BindRepeatable([](int) { return true; }));
  const v8::Local<v8::Promise> promise = application.WhenReady(isolate);
  EXPECT_EQ(promise->State(), v8::Promise::kPending);
  EXPECT_EQ(application.WhenReady(isolate), promise);

  application.FinishLaunching(tasks::Value(tasks::Value::Dictionary()));
  EXPECT_EQ(promise->State(), v8::Promise::kFulfilled);
  EXPECT_EQ(application.WhenReady(isolate), promise);
}

TEST_F(ApplicationReadyTest, PromiseAskedAfterReadyIsAlreadyResolved) {
  v8::Isolate* const isolate = environment_->isolate();
  const v8::HandleScope handle_scope(isolate);
  Application application(tasks::BindRepeatable([](int) { return true; }));
  application.FinishLaunching(tasks::Value(tasks::Value::Dictionary()));
  const v8::Local<v8::Promise> promise = application.WhenReady(isolate);
  EXPECT_EQ(promise->State(), v8::Promise::kFulfilled);
  EXPECT_EQ(application.WhenReady(isolate), promise);
}

}  // namespace
}  // namespace host
