// The shutdown stage of a whole run in this process, seen from the content engine's side: the
// per-context managers go first, in key order, while the runtime still lives and before the
// exit clean-up; a preference changed as late as the exit clean-up is on disk when the run
// returns, written by a thread that start-up did not make; the native-theme module's object
// observes the theme to the end of the scripts and leaves it with the runtime environment.
#include <gtest/gtest.h>
#include <unistd.h>
#include <v8.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "api/api_modules.h"
#include "api/native_theme_module.h"
#include "binding/cleaned_up_at_exit.h"
#include "core/application_services.h"
#include "core/named_context_map.h"
#include "core/process_wide_object.h"
#include "core/script_environment.h"
#include "core/services_helper.h"
#include "platform/content/main/content_main.h"
#include "platform/content/pages/browsing_context_manager.h"
#include "platform/tasks/callbacks/bind.h"
#include "platform/tasks/strings/command_line.h"
#include "platform/ui/graphics/native_theme.h"
#include "tests/support/thread_names.h"
#include "win/runtime_integration_linux.h"

namespace host {
namespace {

using testing::ThreadsNamed;

bool RuntimeEnvironmentLives() {
  const ApplicationServices* const services = GetApplicationServices();
  return services != nullptr && services->runtime_integration()->environment() != nullptr;
}

struct RunRecord {
  std::vector<std::string> events;
  int result = -1;
  std::string preferences;
  // The script's native-theme object, seen in the exit clean-up; compared, never used, after.
  const NativeThemeModule* theme_object = nullptr;
  bool theme_observed_at_exit = false;
};

RunRecord& Record() {
  static RunRecord record;
  return record;
}

class ManagerLog final : public content::BrowsingContextManagerObserver {
 public:
  explicit ManagerLog(std::string name) : name_(std::move(name)) {}
  void ManagerGoingDown(content::BrowsingContextManager* /*manager*/) override {
    Record().events.push_back("manager " + name_ +
                              (RuntimeEnvironmentLives() ? "" : " after the runtime"));
  }

 private:
  const std::string name_;
};

// Deleted by the exit clean-up: changes a preference there, after the last chance a script had,
// and finds the script's native-theme object.
class LateChange final : public CleanedUpAtExit {
 public:
  ~LateChange() override {
    Record().events.push_back(
        std::string("exit clean-up") +
        (ThreadsNamed(kLocalStateWriterThreadName) == 0 ? "" : " with a writer"));
    GetServicesHelper()->GetLocalState()->Set("late.change", tasks::Value("kept"));

    v8::Isolate* const isolate = v8::Isolate::GetCurrent();
    const v8::HandleScope handle_scope(isolate);
    const v8::Local<v8::Context> context =
        GetApplicationServices()->script_environment()->context();
    const v8::Context::Scope context_scope(context);
    const v8::Local<v8::Value> wrapper =
        v8::Script::Compile(context,
                            v8::String::NewFromUtf8Literal(
                                isolate, "process._linkedBinding('native_theme').nativeTheme"))
            .ToLocalChecked()
            ->Run(context)
            .ToLocalChecked();
    Record().theme_object = script::ScriptWrappable::Unwrap<NativeThemeModule>(wrapper);
    Record().theme_observed_at_exit =
        ui::NativeTheme::GetInstance()->HasObserver(Record().theme_object);
  }
};

class ShutdownTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const std::filesystem::path user_data =
        std::filesystem::temp_directory_path() / ("shutdown-test-" + std::to_string(::getpid()));
    const std::string user_data_switch = "--user-data-dir=" + user_data.string();
    const char* const argv[] = {"shutdown_tests", user_data_switch.c_str(), SHUTDOWN_TEST_SCRIPT};
    static_cast<void>(tasks::CommandLine::Init(3, argv));
    InstallApiModules();

    // Out of key order on purpose; "c" never asks for its manager.
    static ManagerLog logs[] = {ManagerLog("b"), ManagerLog("a in memory"), ManagerLog("a"),
                                ManagerLog("default")};
    const NamedContextKey keys[] = {{"b", false}, {"a", true}, {"a", false}, {"", false}};
    for (std::size_t i = 0; i < std::size(keys); ++i) {
      auto context = std::make_unique<NamedContext>(
          keys[i].first, keys[i].second ? ContextStorage::kInMemory : ContextStorage::kOnDisk);
      context->browsing_context().GetManager()->AddObserver(&logs[i]);
      NamedContextMap()[keys[i]] = std::move(context);
    }
    NamedContextMap()[{"c", false}] = std::make_unique<NamedContext>("c", ContextStorage::kOnDisk);
    new LateChange();

    ProcessWideObject process_wide_object(tasks::BindRepeatable([](RuntimeIntegration::Kind kind) {
      return CreateRuntimeIntegration(kind, {"shutdown_tests", SHUTDOWN_TEST_SCRIPT});
    }));
    Record().result = content::ContentMain(content::MainParameters{3, argv}, process_wide_object);
    if (ThreadsNamed(kLocalStateWriterThreadName) != 0) Record().events.push_back("writer left");
    std::ostringstream text;
    text << std::ifstream(user_data / kLocalStateFileName).rdbuf();
    Record().preferences = text.str();
    std::filesystem::remove_all(user_data);
  }
};

TEST_F(ShutdownTest, ContextManagersGoFirstInKeyOrder) {
  EXPECT_EQ(Record().result, 0);
  EXPECT_EQ(Record().events,
            (std::vector<std::string>{"manager default", "manager a", "manager a in memory",
                                      "manager b", "exit clean-up"}));
  // Every context went with the shutdown.
  EXPECT_TRUE(NamedContextMap().empty());
}

TEST_F(ShutdownTest, NativeThemeObjectObservesUntilTheRuntimeGoes) {
  ASSERT_NE(Record().theme_object, nullptr);
  EXPECT_TRUE(Record().theme_observed_at_exit);
  EXPECT_FALSE(ui::NativeTheme::GetInstance()->HasObserver(Record().theme_object));
  ui::NativeTheme::GetInstance()->NotifyOnNativeThemeUpdated();
}

TEST_F(ShutdownTest, LastPreferenceChangeIsOnDiskWhenTheRunEnds) {
  EXPECT_NE(Record().preferences.find("\"late.change\""), std::string::npos)
      << Record().preferences;
  EXPECT_NE(Record().preferences.find("\"kept\""), std::string::npos) << Record().preferences;
}

}  // namespace
}  // namespace host
