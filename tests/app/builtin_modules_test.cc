// The host executable registers its built-in modules before the runtime starts, so that an
// application script reaches each of them by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/process_runner.h"

namespace host {
namespace {

// In registration order; the README lists the same names.
const char* const kModuleNames[] = {
    "application",
    "app_event",
    "web_view",
    "system",
    "power_monitor",
    "screen",
    "clipboard",
    "shell",
    "global_shortcut",
    "dialog",
    "notification",
    "message_channel",
    "tray",
    "event_relay",
    "taskbar",
    "jump_list",
    "url_scheme",
    "login_items",
    "system_colors",
    "session",
    "window",
    "menu",
    "accelerator",
    "web_contents",
    "frame",
    "value_tree",
    "thread_relay",
    "browser_view",
    "command_line",
    "environment",
    "process_info",
    "script_util",
    "feature_flags",
    "field_trials",
    "native_theme",
    "settings",
    "spell_check",
    "script_context",
    "worker_runtime",
    "value_bridge",
    "crash_annotations",
    "ipc",
    "host_service",
    "views",
    "sandbox_info",
};

TEST(BuiltinModulesTest, ApplicationScriptReachesEveryModule) {
  std::vector<std::string> argv{APPHOST_PATH,
                                testing::SourcePath("tests/app/fixtures/builtin_modules.js")};
  argv.insert(argv.end(), std::begin(kModuleNames), std::end(kModuleNames));
  ASSERT_EQ(argv.size(), 2u + 45u);
  const auto result = testing::RunProcess(argv);
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out,
            "reached 45 of 45\n"
            "global_shortcut: globalShortcut object\n"
            "native_theme: nativeTheme object\n"
            "ipc: ipc object\n");
}

}  // namespace
}  // namespace host
