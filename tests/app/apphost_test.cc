// Runs the host executable on small applications and checks what a user sees.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/support/process_runner.h"

namespace host {
namespace {

using testing::RunProcess;
using testing::SourcePath;

// The name is appended as plain text, so it may carry a trailing slash or dot segments, as
// "index_main/" and "index_main/../print_argv.js" do in the table below.
std::string Fixture(const std::string& name) { return SourcePath("tests/app/fixtures/" + name); }

// One run of the host. The arguments follow the executable's path, and the two texts are
// substrings to look for, not whole outputs. The name also becomes the test's suffix, so it must
// be unique in the table and hold only characters that GoogleTest accepts in a test name.
struct AppCase {
  const char* name;
  std::vector<std::string> args;
  int exit_code;
  std::string out_has;
  std::string err_has;
  // GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw
  // bytes of the struct.
  friend void PrintTo(const AppCase& c, std::ostream* os) { *os << c.name; }
};

class ApphostTest : public ::testing::TestWithParam<AppCase> {};

TEST_P(ApphostTest, ExitStatusAndOutput) {
  const AppCase& c = GetParam();
  // With empty args, as in NoArgument, the host is started with its own path alone.
  std::vector<std::string> argv{APPHOST_PATH};
  argv.insert(argv.end(), c.args.begin(), c.args.end());
  const auto result = RunProcess(argv);
  EXPECT_EQ(result.exit_code, c.exit_code) << result.err;
  // An empty expected text is found at position 0, so it checks nothing: ExitFromTimer, for one,
  // tests only the exit code 7.
  EXPECT_NE(result.out.find(c.out_has), std::string::npos) << result.out;
  EXPECT_NE(result.err.find(c.err_has), std::string::npos) << result.err;
}

// The Argv case expects a text that starts in the middle of the printed list, because the
// directory before print_argv.js depends on the source tree. It also shows that "--b" and "-c"
// after the script reach the script, while MessageChannel puts an option for the host before it.
INSTANTIATE_TEST_SUITE_P(
    Apps, ApphostTest,
    ::testing::Values(
        AppCase{"Hello", {SourcePath("examples/hello/main.js")}, 0, "Hello, world!", ""},
        AppCase{"ExitFromTimer", {Fixture("exit_from_timer.js")}, 7, "", ""},
        AppCase{"ThrowInMain", {Fixture("throws.js")}, 1, "", "thrown by the main script"},
        AppCase{"Argv",
                {Fixture("print_argv.js"), "a", "--b", "-c"},
                0,
                "print_argv.js\",\"a\",\"--b\",\"-c\"]",
                ""},
        AppCase{"PackageMain", {Fixture("package_main"), "x"}, 0, "package main 3", ""},
        AppCase{"IndexMain", {Fixture("index_main")}, 0, "index main", ""},
        AppCase{"AppDirectoryWithTrailingSlash", {Fixture("index_main/")}, 0, "index main", ""},
        // The script sees its path with "." and ".." folded.
        AppCase{"DotsInTheScriptPath",
                {Fixture("index_main/../print_argv.js")},
                0,
                "[\"" + Fixture("print_argv.js") + "\"]",
                ""},
        AppCase{"MainNamesADirectory",
                {Fixture("main_directory")},
                0,
                "main script " + Fixture("main_directory/lib/index.js") + "\n",
                ""},
        AppCase{"InvalidPackage",
                {Fixture("invalid_package")},
                1,
                "",
                "invalid package.json in application '" + Fixture("invalid_package") + "'"},
        AppCase{"NoArgument", {}, 2, "", "usage: apphost"},
        AppCase{"MissingApp", {"/nonexistent/app.js"}, 1, "", "'/nonexistent/app.js'"},
        AppCase{"EmptyAppName", {""}, 1, "", "cannot find application ''"},
        AppCase{"MissingMain", {Fixture("no_main")}, 1, "", "missing.js"},
        AppCase{"MainNotText", {Fixture("bad_main")}, 1, "", "\"main\""},
        AppCase{"ReadyAfterTheMainScriptsMicrotasks",
                {Fixture("ready_order.js")},
                0,
                "I/O callback: ready\n"
                "await: globalShortcut cannot be used before the app is ready\n"
                "main script: globalShortcut cannot be used before the app is ready\n"
                "nextTick: globalShortcut cannot be used before the app is ready\n"
                "promise of an immediate: ready\n"
                "promise: globalShortcut cannot be used before the app is ready\n"
                "queueMicrotask: globalShortcut cannot be used before the app is ready\n"
                "setImmediate: ready\n"
                "setTimeout: ready\n",
                ""},
        AppCase{"ReadyBeforeAModulesTopLevel",
                {Fixture("ready_order.mjs")},
                0,
                "module top level: ready\nafter a top-level await: ready\n",
                ""},
        AppCase{"MessageChannel",
                {"--engine-flags=--expose-gc", Fixture("message_channel.js")},
                0,
                "before start: 0\n"
                "in order: 4 values, then carrying a port\n"
                "moved port got: waited inside the moved port\n"
                "other end got: reply through the moved port\n"
                "unheld port got: after collection\n"
                "port1 closed\n",
                ""}),
    [](const auto& info) { return info.param.name; });

// C linkage makes this the C library's variable although the declaration stands inside a
// namespace.
extern "C" char** environ;

// The runtime makes a pipe it reads non-blocking; its open file description is shared with
// whoever else holds the pipe (the shell, the next program of a pipeline), so the host must
// put the flags back when it ends.
TEST(ApphostExitTest, StandardInputIsLeftBlockingAsItWas) {
  int input[2];
  ASSERT_EQ(pipe(input), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The copy shares one open file description with input[0], so a flag the child sets on its
  // standard input can be read here through input[0].
  posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  // The actions run in the child in the order they were added. Without this one the child would
  // hold a write end of its own input and never see its end.
  posix_spawn_file_actions_addclose(&actions, input[1]);
  const std::string script = Fixture("read_stdin.js");
  // posix_spawn takes pointers to non-const characters and needs the closing null; script must
  // outlive the call.
  std::vector<char*> argv{const_cast<char*>(APPHOST_PATH), const_cast<char*>(script.c_str()),
                          nullptr};
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, APPHOST_PATH, &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  // Three bytes fit into the pipe's buffer, so this returns even if the child has not begun to
  // read.
  ASSERT_EQ(write(input[1], "abc", 3), 3);
  // This closes the last write end, which gives the script its end of input; waiting before it
  // could last forever.
  close(input[1]);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  // Read only after waitpid, when the child can no longer change the flags. A failing fcntl
  // returns -1, which has the bit set, so it fails the check too.
  EXPECT_EQ(fcntl(input[0], F_GETFL) & O_NONBLOCK, 0);
  close(input[0]);
}

}  // namespace
}  // namespace host
