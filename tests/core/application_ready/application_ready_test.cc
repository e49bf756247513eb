// The application's ready promise in a real isolate: one promise, resolved exactly when the
// application becomes ready.
#include <gtest/gtest.h>
#include <unistd.h>
#include <uv.h>
#include <v8.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/application.h"
#include "core/script_environment.h"
#include "platform/script/call_arguments.h"
#include "platform/tasks/callbacks/bind.h"
#include "platform/tasks/loop/main_thread.h"
#include "platform/tasks/loop/message_loop.h"
#include "platform/tasks/strings/command_line.h"

namespace host {
namespace {

// The suite shares one loop and one script environment, neither deleted at tear-down, while each
// test builds its own Application, so readiness reached in one test does not carry over to the
// next.
class ApplicationReadyTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    tasks::MainThread::MarkCurrentThread();
    main_loop_ = new tasks::MessageLoop();
    // Becoming ready makes the user-data directory; keep it out of the real home.
    static const std::string user_data_switch = "--user-data-dir=" + UserDataDirectory().string();
    // The switch text is static, so the pointer taken from it stays valid after this function
    // returns. The command line must be set before a test calls FinishLaunching, which needs the
    // directory.
    const char* const argv[] = {"application_ready_tests", user_data_switch.c_str()};
    static_cast<void>(tasks::CommandLine::Init(2, argv));
    environment_ = new ScriptEnvironment(uv_default_loop());
  }

  static void TearDownTestSuite() { std::filesystem::remove_all(UserDataDirectory()); }

  static std::filesystem::path UserDataDirectory() {
    // The process id keeps parallel runs apart and gives set-up and tear-down the same path:
    // process 4242 uses application-ready-4242.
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
  // Comparing two locals compares the objects they refer to, so this asks for the very same
  // promise, not just another pending one.
  EXPECT_EQ(application.WhenReady(isolate), promise);

  application.FinishLaunching(tasks::Value(tasks::Value::Dictionary()));
  // No loop runs between the call and this check, so FinishLaunching itself must resolve the
  // promise.
  EXPECT_EQ(promise->State(), v8::Promise::kFulfilled);
  EXPECT_EQ(application.WhenReady(isolate), promise);
}

TEST_F(ApplicationReadyTest, PromiseAskedAfterReadyIsAlreadyResolved) {
  v8::Isolate* const isolate = environment_->isolate();
  const v8::HandleScope handle_scope(isolate);
  Application application(tasks::BindRepeatable([](int) { return true; }));
  application.FinishLaunching(tasks::Value(tasks::Value::Dictionary()));
  // Nobody asked before readiness, so the promise is first requested here and must come back
  // already fulfilled.
  const v8::Local<v8::Promise> promise = application.WhenReady(isolate);
  EXPECT_EQ(promise->State(), v8::Promise::kFulfilled);
  EXPECT_EQ(application.WhenReady(isolate), promise);
}

// The script form of exit reads its code from the call, 0 for anything but a 32-bit integer.
TEST_F(ApplicationReadyTest, ScriptExitTakesItsCodeFromTheCall) {
  v8::Isolate* const isolate = environment_->isolate();
  const v8::HandleScope handle_scope(isolate);
  const v8::Local<v8::Context> context = environment_->context();
  std::vector<int> codes;
  Application application(tasks::BindRepeatable(
      [](std::vector<int>* codes, int code) {
        codes->push_back(code);
        // True says that the main loop has taken the code. With false, Exit would end the test
        // process.
        return true;
      },
      &codes));
  // The function carries the application's address as its data, so the application must outlive
  // every call made through it.
  const v8::Local<v8::Function> exit =
      v8::Function::New(
          context,
          [](const v8::FunctionCallbackInfo<v8::Value>& info) {
            script::CallArguments arguments(info);
            static_cast<Application*>(info.Data().As<v8::External>()->Value())->Exit(&arguments);
          },
          v8::External::New(isolate, &application))
          .ToLocalChecked();
  // Only the first argument counts, so -2 followed by 5 gives -2. Nothing is converted: the string
  // "7" gives 0, not 7, and 1.5 is not cut down to 1.
  const struct {
    std::vector<v8::Local<v8::Value>> arguments;
    int code;
  } cases[] = {
      {{v8::Integer::New(isolate, 7)}, 7},
      {{v8::Integer::New(isolate, -2), v8::Integer::New(isolate, 5)}, -2},
      {{v8::String::NewFromUtf8Literal(isolate, "7")}, 0},
      {{v8::Number::New(isolate, 1.5)}, 0},
      {{}, 0},
  };
  for (const auto& c : cases) {
    codes.clear();
    // Call wants a pointer to mutable handles, and the table is const, hence the copy.
    std::vector<v8::Local<v8::Value>> arguments = c.arguments;
    ASSERT_FALSE(
        exit->Call(context, context->Global(), static_cast<int>(arguments.size()), arguments.data())
            .IsEmpty());
    // The list was cleared for this case, so a match also proves that Exit reported its code once,
    // even on an application that is already exiting.
    EXPECT_EQ(codes, std::vector<int>{c.code});
  }
  EXPECT_TRUE(application.is_exiting());
}

}  // namespace
}  // namespace host
