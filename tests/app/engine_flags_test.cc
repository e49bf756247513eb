// The --engine-flags switch reaches the engine's flag parser before the isolate exists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/process_runner.h"

namespace host {
namespace {

// Runs one script under different host switches and reads from its output whether the global gc
// function exists, which the engine defines only under --expose-gc. That makes the flag's effect
// visible from script. Each row must also exit with 0, the unknown flag included.
struct FlagsCase {
  const char* name;
  std::vector<std::string> host_switches;
  std::string out_has;
  std::string err_has;
  friend void PrintTo(const FlagsCase& c, std::ostream* os) { *os << c.name; }
};

class EngineFlagsTest : public ::testing::TestWithParam<FlagsCase> {};

TEST_P(EngineFlagsTest, ScriptSeesTheFlags) {
  const FlagsCase& c = GetParam();
  std::vector<std::string> argv{APPHOST_PATH};
  // The switches go before the script, because arguments after it turn up in the script's own
  // argv.
  argv.insert(argv.end(), c.host_switches.begin(), c.host_switches.end());
  argv.push_back(testing::SourcePath("tests/app/fixtures/report_gc.js"));
  const auto result = testing::RunProcess(argv);
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_NE(result.out.find(c.out_has), std::string::npos) << result.out;
  EXPECT_NE(result.err.find(c.err_has), std::string::npos) << result.err;
}

// NoSwitch is the baseline: it shows that gc is absent by default, so "gc is function" in ExposeGc
// can only come from the switch. EmptyValue must give the same result as no switch.
INSTANTIATE_TEST_SUITE_P(
    Switches, EngineFlagsTest,
    ::testing::Values(FlagsCase{"ExposeGc", {"--engine-flags=--expose-gc"}, "gc is function", ""},
                      FlagsCase{"NoSwitch", {}, "gc is undefined", ""},
                      FlagsCase{"EmptyValue", {"--engine-flags="}, "gc is undefined", ""},
                      // The engine reports the flag itself and the host goes on.
                      FlagsCase{"UnknownFlag",
                                {"--engine-flags=--no-such-engine-flag"},
                                "gc is undefined",
                                "no-such-engine-flag"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace host
