// The host executable registers its built-in modules before the runtime starts, so that an
// application script reaches each of them by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/builtin_module_names.h"
#include "tests/support/process_runner.h"

namespace host {
namespace {

TEST(BuiltinModulesTest, ApplicationScriptReachesEveryModule) {
  std::vector<std::string> argv{APPHOST_PATH,
                                testing::SourcePath("tests/app/fixtures/builtin_modules.js")};
  argv.insert(argv.end(), std::begin(testing::kBuiltinModuleNames),
              std::end(testing::kBuiltinModuleNames));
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
