// The host's start-up and shutdown as a user sees them through the executable: exit codes,
// the exit sequence, signals, misplaced URL arguments, the preferences file and the runtime's
// own facilities.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/host_copy_for_other_accounts.h"
#include "tests/support/process_runner.h"

// The C library's array of this process's environment entries, ended by a null pointer;
// OwnEnvironment walks it up to that null.
extern char** environ;

namespace host {
namespace {

using testing::RunProcess;
using testing::SourcePath;

// Gives the path of a script kept for these tests, so a case names only the file.
std::string Fixture(const std::string& name) { return SourcePath("tests/app/fixtures/" + name); }

// Logged by the exit clean-up itself, with the count of objects it deleted.
constexpr char kCleanupLine[] = "exit clean-up deleted ";
// Logged by the content engine's start-up task, which the threads-created stage posts.
constexpr char kStartupLine[] = "start-up done after ";

// One row of the table below. The rows are filled by position, and the four text lists share one
// type, so two lists given in the wrong order still compile and check the wrong stream or the
// opposite condition. An empty list checks nothing.
struct RunCase {
  // Becomes the last part of the test's name through the lambda at the end of the table, so
  // googletest needs it to be unique there and made of letters, digits and underscores.
  const char* name;
  // Goes after the fixed switches that the test body puts first. Order matters here, since several
  // rows differ only in where "--" stands.
  std::vector<std::string> args;
  int exit_code;
  std::vector<std::string> out_has;
  std::vector<std::string> out_lacks;
  std::vector<std::string> err_has;
  std::vector<std::string> err_lacks;
  // Googletest finds this by argument-dependent lookup and shows the case's name in its messages,
  // where it would otherwise dump the bytes of the struct.
  friend void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }
};

class StartupTest : public ::testing::TestWithParam<RunCase> {};

// Runs the executable once per row and compares its status and both output streams. The checks are
// EXPECT and not ASSERT, so one run reports each text that is missing or unwanted.
TEST_P(StartupTest, StatusAndOutput) {
  const RunCase& c = GetParam();
  // The process ID keeps test processes that run side by side out of each other's directory. Rows
  // within one process run in turn and may share the name, because each run removes the directory
  // again.
  const std::filesystem::path user_data =
      std::filesystem::temp_directory_path() / ("startup-test-" + std::to_string(::getpid()));
  // The fixed switches stand before the row's own arguments, so a "--" in a row cannot cut them
  // off. Level 0 lets the start-up line through; the row that adds --log-level=3 expects that
  // later value to win.
  std::vector<std::string> argv{APPHOST_PATH, "--user-data-dir=" + user_data.string(),
                                "--log-level=0"};
  argv.insert(argv.end(), c.args.begin(), c.args.end());
  const auto result = RunProcess(argv);
  // Removal comes before the checks because the captured result is all they need. A host that
  // stopped before it made the directory is no problem: remove_all on a missing path is not an
  // error.
  std::filesystem::remove_all(user_data);
  EXPECT_EQ(result.exit_code, c.exit_code) << result.err;
  // Each text is searched from the start of the output, so the order of a list is not checked. A
  // row that cares about order puts both parts in one string, as HostExtensions does with a line
  // break between them.
  for (const std::string& text : c.out_has)
    EXPECT_NE(result.out.find(text), std::string::npos) << text << "\n" << result.out;
  for (const std::string& text : c.out_lacks)
    EXPECT_EQ(result.out.find(text), std::string::npos) << text << "\n" << result.out;
  for (const std::string& text : c.err_has)
    EXPECT_NE(result.err.find(text), std::string::npos) << text << "\n" << result.err;
  for (const std::string& text : c.err_lacks)
    EXPECT_EQ(result.err.find(text), std::string::npos) << text << "\n" << result.err;
}

// Many rows work as contrasts. An exit from a timer must log the clean-up line, while an exit or a
// throw in the main script must not. With print_argv.js, the start-up line tells who took
// --log-level=3: it is missing when the host read the switch and present when a "--" kept the
// switch from it. The refused URLs also require that nothing with "print_argv" was printed, which
// shows that the script never ran.
INSTANTIATE_TEST_SUITE_P(
    Apps, StartupTest,
    ::testing::Values(
        RunCase{"HelloRunsThroughTheWholeSequence",
                {SourcePath("examples/hello/main.js")},
                0,
                {"Hello, world!", "goodbye"},
                {},
                {kStartupLine, kCleanupLine},
                {}},
        RunCase{"ExitFromTimerRunsTheExitSequence",
                {Fixture("exit_cleanup.js")},
                7,
                {"exit handler saw 7"},
                {"still running"},
                {"exit clean-up deleted 2 objects"},
                {}},
        RunCase{"ExitInMainScriptEndsAtOnce",
                {Fixture("exit_in_main.js")},
                3,
                {"exit handler saw 3"},
                {},
                {},
                {kCleanupLine}},
        RunCase{"ThrowInMainScript",
                {Fixture("throws.js")},
                1,
                {},
                {},
                {"thrown by the main script"},
                {kCleanupLine}},
        RunCase{"SigtermQuits",
                {Fixture("quit_on_signal.js")},
                0,
                {"exit handler saw 0"},
                {},
                {kCleanupLine},
                {}},
        RunCase{"HostExtensions",
                {Fixture("host_extensions.js")},
                0,
                {"main script done\nloaded after main script, version "},
                {"undefined"},
                {},
                {}},
        RunCase{
            "NodeBehaviour", {Fixture("node_behaviour.js")}, 0, {"node behaviour ok"}, {}, {}, {}},
        // The preferences get their writer thread only with a change to write.
        RunCase{"NoPreferencesWriterWithoutAChange",
                {Fixture("thread_names.js")},
                0,
                {"threads: "},
                {"preferences"},
                {},
                {}},
        RunCase{"ToolkitLibrariesAreNotLoadedAtStart",
                {Fixture("toolkit_libraries.js")},
                0,
                {"toolkit libraries loaded: none"},
                {},
                {},
                {}},
        RunCase{"UnknownSwitchesAreIgnored",
                {"--no-such-switch=1", Fixture("print_argv.js"), "--other"},
                0,
                {"print_argv.js\",\"--other\"]"},
                {},
                {},
                {}},
        // The host reads its switches after the app too, up to a lone "--"; the script sees
        // them all the same. The switch below would drop the start-up line.
        RunCase{"HostSwitchAfterTheAppIsTheHosts",
                {Fixture("print_argv.js"), "--log-level=3"},
                0,
                {"print_argv.js\",\"--log-level=3\"]"},
                {},
                {},
                {kStartupLine}},
        RunCase{"SwitchAfterDashDashIsTheScriptsOnly",
                {Fixture("print_argv.js"), "--", "--log-level=3"},
                0,
                {"print_argv.js\",\"--\",\"--log-level=3\"]"},
                {},
                {kStartupLine},
                {}},
        RunCase{"DashDashBeforeTheAppEndsTheHostsSwitches",
                {"--", Fixture("print_argv.js"), "--log-level=3"},
                0,
                {"print_argv.js\",\"--log-level=3\"]"},
                {},
                {kStartupLine},
                {}},
        RunCase{"UrlLastIsAccepted",
                {Fixture("print_argv.js"), "app://open"},
                0,
                {"\"app://open\"]"},
                {},
                {},
                {}},
        RunCase{"UrlBeforeDashDashIsAccepted",
                {Fixture("print_argv.js"), "app://open", "--", "mailto:x", "y"},
                0,
                {"\"app://open\",\"--\",\"mailto:x\",\"y\"]"},
                {},
                {},
                {}},
        // -1 reaches the parent as 255.
        RunCase{"UrlInTheMiddleIsRefused",
                {Fixture("print_argv.js"), "app://open", "more"},
                255,
                {},
                {"print_argv"},
                {"\"app://open\" must be the last one or come directly before \"--\""},
                {}},
        RunCase{"UrlBeforeTheAppIsRefused",
                {"ab:c", Fixture("print_argv.js")},
                255,
                {},
                {"print_argv"},
                {"\"ab:c\" must be the last"},
                {}},
        RunCase{"SignalInMainScriptWaitsForTheExitSequence",
                {Fixture("quit_signals.js"), "in-main-script"},
                0,
                {"exit handler saw 0"},
                {"no quit came"},
                {kCleanupLine},
                {}},
        // 128 + SIGINT, at once, though the main thread never comes back to the loop.
        RunCase{"SecondSignalEndsAStuckProcess",
                {Fixture("quit_signals.js"), "twice-stuck"},
                130,
                {},
                {"stuck loop ended", "exit handler"},
                {},
                {}},
        // Not URL-like: the colon is the second character, white space comes before it, or
        // the text starts with a digit.
        RunCase{"ColonsThatMakeNoUrlAreAccepted",
                {Fixture("print_argv.js"), "a:b", "x", "a b:c", "y", "1ab:c", "z"},
                0,
                {"\"a:b\",\"x\",\"a b:c\",\"y\",\"1ab:c\",\"z\"]"},
                {},
                {},
                {}}),
    [](const auto& info) { return info.param.name; });

// Copies the whole file through its stream buffer. A file that is missing or empty gives an empty
// string, so a comparison with expected text fails in both cases.
std::string ReadFile(const std::filesystem::path& file) {
  std::ostringstream text;
  text << std::ifstream(file).rdbuf();
  return text.str();
}

TEST(PreferencesTest, DamagedFileIsReportedAndLeftAlone) {
  const std::filesystem::path user_data =
      std::filesystem::temp_directory_path() / ("preferences-test-" + std::to_string(::getpid()));
  // The host would find the directory missing at this point, so the test makes it in order to
  // plant the file first.
  std::filesystem::create_directories(user_data);
  const std::filesystem::path file = user_data / "preferences";
  // The temporary stream is flushed and closed at the end of this statement, so the text is on
  // file before the host starts.
  std::ofstream(file) << "{not json";
  const auto result = RunProcess({APPHOST_PATH, "--user-data-dir=" + user_data.string(),
                                  SourcePath("examples/hello/main.js")});
  // Damage must not be fatal: the app still runs to its normal end, and the message goes to the
  // error stream.
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_NE(result.err.find("preferences file"), std::string::npos) << result.err;
  // The text is compared in full, so a host that wrote its defaults over the damaged file would
  // fail here.
  EXPECT_EQ(ReadFile(file), "{not json");
  std::filesystem::remove_all(user_data);
}

TEST(QuitSignalTest, SignalBeforeStartIsKeptForTheExitSequence) {
  const std::filesystem::path user_data =
      std::filesystem::temp_directory_path() / ("signal-test-" + std::to_string(::getpid()));
  // The script's argument selects the part of the fixture that belongs to this test; the signal
  // itself comes from the runner's option and not from the script.
  const auto result = RunProcess({APPHOST_PATH, "--user-data-dir=" + user_data.string(),
                                  Fixture("quit_signals.js"), "before-start"},
                                 {.signal_at_start = SIGINT});
  std::filesystem::remove_all(user_data);
  EXPECT_EQ(result.exit_code, 0) << result.err;
  // Status 0 alone could also come from a script that simply ended. The exit handler's line is
  // therefore required, and the "no quit came" text is ruled out below.
  EXPECT_NE(result.out.find("exit handler saw 0"), std::string::npos) << result.out;
  EXPECT_EQ(result.out.find("no quit came"), std::string::npos) << result.out;
}

// One kind of unusable entry, with the reason the host has to log for it. The member make is a
// plain function pointer, so the lambdas in the table cannot capture anything and get the path as
// their argument.
struct UnusedPreferencesCase {
  const char* name;
  // Puts something other than a usable file at the name.
  void (*make)(const std::filesystem::path& file);
  // Must follow the common part of the log line directly, because the test joins the two before it
  // searches.
  const char* reason;
};

class UnusedPreferencesTest : public ::testing::TestWithParam<UnusedPreferencesCase> {};

// Each would once block start-up, pass silently, or be read whole into memory.
TEST_P(UnusedPreferencesTest, IsLoggedWithItsReasonAndLeftAlone) {
  const std::filesystem::path user_data =
      std::filesystem::temp_directory_path() / ("preferences-unused-" + std::to_string(::getpid()));
  // Cleared before use as well as after: mkfifo and create_symlink fail on a name that exists, so
  // the remains of an aborted run with the same process ID would break the set-up.
  std::filesystem::remove_all(user_data);
  std::filesystem::create_directories(user_data);
  const std::filesystem::path file = user_data / "preferences";
  GetParam().make(file);
  // symlink_status looks at the entry itself. A call that follows links would see the target of a
  // link, and for the dangling one it would find nothing.
  const auto before = std::filesystem::symlink_status(file);
  const auto result = RunProcess({APPHOST_PATH, "--user-data-dir=" + user_data.string(),
                                  SourcePath("examples/hello/main.js")});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  // The common part holds the full path and ends just before the reason, so it serves both the
  // search for the reason and the check for repeats.
  const std::string line = "preferences file " + file.string() + " not used, the defaults apply: ";
  EXPECT_NE(result.err.find(line + GetParam().reason), std::string::npos) << result.err;
  // The first and the last position are equal only when the line occurs once. They would also be
  // equal if it never occurred, but the check above has already ruled that out.
  EXPECT_EQ(result.err.find(line), result.err.rfind(line)) << "logged once\n" << result.err;
  // A host that put a regular file of its own in place of the pipe, directory or link would change
  // the kind and fail here.
  EXPECT_EQ(std::filesystem::symlink_status(file).type(), before.type());
  std::filesystem::remove_all(user_data);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnusedPreferencesTest,
    ::testing::Values(UnusedPreferencesCase{"Fifo",
                                            [](const std::filesystem::path& file) {
                                              // Opening a FIFO for reading normally waits until a
                                              // writer comes, and none comes here, so a host that
                                              // simply opened the name would hang. ASSERT_EQ needs
                                              // a function that returns void, which this lambda
                                              // is.
                                              ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
                                            },
                                            "it is not a regular file"},
                      UnusedPreferencesCase{"Directory",
                                            [](const std::filesystem::path& file) {
                                              // A directory can be opened for reading on Linux,
                                              // and only the read fails, so a check of the open
                                              // call alone would not notice it.
                                              std::filesystem::create_directory(file);
                                            },
                                            "it is not a regular file"},
                      UnusedPreferencesCase{"DanglingLink",
                                            [](const std::filesystem::path& file) {
                                              // The first argument is the target and the second
                                              // the link. The ".gone" name is never created, so
                                              // the link leads nowhere.
                                              std::filesystem::create_symlink(
                                                  file.string() + ".gone", file);
                                            },
                                            "it is a symbolic link"},
                      UnusedPreferencesCase{"LinkToAFile",
                                            [](const std::filesystem::path& file) {
                                              // The target holds valid JSON, so the refusal can
                                              // only be due to the link and not to what it leads
                                              // to.
                                              std::ofstream(file.string() + ".real") << "{}";
                                              std::filesystem::create_symlink(
                                                  file.string() + ".real", file);
                                            },
                                            "it is a symbolic link"},
                      // Sparse: 100 MB of size, no disk.
                      UnusedPreferencesCase{"TooLarge",
                                            [](const std::filesystem::path& file) {
                                              std::ofstream(file) << "{}";
                                              // The file grows from 2 bytes to 100,000,000, well
                                              // over the 4,194,304 bytes of 4 MiB.
                                              std::filesystem::resize_file(file, 100'000'000);
                                            },
                                            "it is larger than 4 MiB"}),
    [](const auto& info) { return info.param.name; });

// The test process's own environment, as "NAME=value" entries.
std::vector<std::string> OwnEnvironment() {
  std::vector<std::string> environment;
  // Each entry is copied into a string, so the list stays valid if the environment changes later.
  for (char** entry = environ; *entry != nullptr; ++entry) environment.emplace_back(*entry);
  return environment;
}

TEST(PreferencesTest, UnreadableFileIsLoggedWithItsReason) {
  // Root is needed twice: to switch to another account, and because the planted file can only be
  // refused to a process that is not root, which may read a file whatever its mode.
  if (::geteuid() != 0 || !std::filesystem::exists("/usr/bin/setpriv")) {
    GTEST_SKIP() << "needs root and setpriv to run as an account that cannot read the file";
  }
  // The build may sit where the other account cannot enter.
  const testing::HostCopyForOtherAccounts host(APPHOST_PATH,
                                               {SourcePath("examples/hello/main.js")});
  if (!host.failure().empty())
    GTEST_SKIP() << "no copy of the host for another account: " << host.failure();
  const std::filesystem::path user_data =
      std::filesystem::temp_directory_path() / ("preferences-locked-" + std::to_string(::getpid()));
  std::filesystem::create_directories(user_data);
  // Set explicitly because the umask may have taken away access for others. The other account has
  // to get into the directory, so that the refusal comes from the file itself.
  std::filesystem::permissions(user_data, std::filesystem::perms(0755));
  const std::filesystem::path file = user_data / "preferences";
  std::ofstream(file) << "{}";
  std::filesystem::permissions(file, std::filesystem::perms::none);
  // setpriv changes the IDs, drops the supplementary groups and then replaces itself with the
  // host, so the status and output seen here are the host's own.
  const auto result =
      RunProcess({"/usr/bin/setpriv", "--reuid=54321", "--regid=54321", "--clear-groups",
                  host.executable(), "--user-data-dir=" + user_data.string(), host.script(0)},
                 {.environment = host.Environment(OwnEnvironment())});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_NE(result.err.find("preferences file " + file.string() +
                            " not used, the defaults apply: Permission denied"),
            std::string::npos)
      << result.err;
  std::filesystem::remove_all(user_data);
}

// Counts the places where `text` occurs in `in`.
size_t Occurrences(const std::string& in, const std::string& text) {
  size_t count = 0;
  // The search goes on one character after each hit, so overlapping places count too: "aa" occurs
  // twice in "aaa". An empty text ends as well, with one more than the length of the input.
  for (size_t at = in.find(text); at != std::string::npos; at = in.find(text, at + 1)) ++count;
  return count;
}

// The folder in the path does not exist, so opening the log must fail. The run then shows that the
// failure is reported once, that the app still runs, and that level 2 still holds back INFO and
// WARNING lines on the error stream.
TEST(LoggingTest, UnopenableLogFileIsReportedOnceAndTheLevelHolds) {
  const std::filesystem::path user_data =
      std::filesystem::temp_directory_path() / ("logging-test-" + std::to_string(::getpid()));
  const auto result = RunProcess({APPHOST_PATH, "--user-data-dir=" + user_data.string(),
                                  "--log-file=/nonexistent-folder/x.log", "--log-level=2",
                                  SourcePath("examples/hello/main.js")});
  std::filesystem::remove_all(user_data);
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(Occurrences(result.err, "could not open the log file /nonexistent-folder/x.log"), 1u)
      << result.err;
  EXPECT_EQ(result.err.find(":INFO:"), std::string::npos) << result.err;
  EXPECT_EQ(result.err.find(":WARNING:"), std::string::npos) << result.err;
}

// The environment of a process started without HOME or XDG_CONFIG_HOME.
std::vector<std::string> EnvironmentWithoutHome() {
  // Built from nothing and not by removing names from the current environment, so no other
  // variable of the test process can point the host to a home directory.
  std::vector<std::string> environment{"PATH=/usr/bin:/bin"};
  // A sanitizer build keeps the options the tests were started with. getenv returns null when the
  // variable is not set, and the entry is then left out.
  if (const char* asan = std::getenv("ASAN_OPTIONS"))
    environment.push_back(std::string("ASAN_OPTIONS=") + asan);
  return environment;
}

TEST(UserDataDirectoryTest, WithoutHomeTheAccountsHomeIsUsed) {
  // No --user-data-dir here, unlike in most of the tests above: the host has to find a directory
  // by itself. The "runs" argument at the end of the printed list shows that the script was
  // reached.
  const auto result = RunProcess({APPHOST_PATH, Fixture("print_argv.js"), "runs"},
                                 {.environment = EnvironmentWithoutHome()});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_NE(result.out.find("\"runs\"]"), std::string::npos) << result.out;
}

TEST(UserDataDirectoryTest, WithoutAnyHomeStopsBeforeTheScriptRuns) {
  // Looks for an ID without an entry in the user database, so that no home can be found there
  // either. If 54321 and 54322 were taken, the result would be 54323.
  uid_t account = 54321;
  while (::getpwuid(account) != nullptr) ++account;
  if (::geteuid() != 0 || !std::filesystem::exists("/usr/bin/setpriv")) {
    GTEST_SKIP() << "needs root and setpriv to run as an account the user database lacks";
  }
  const testing::HostCopyForOtherAccounts host(APPHOST_PATH, {Fixture("print_argv.js")});
  if (!host.failure().empty())
    GTEST_SKIP() << "no copy of the host for another account: " << host.failure();
  const std::string id = std::to_string(account);
  // The group takes the same number as the user. Neither the command line nor the environment
  // names a user-data directory, which leaves the host with the account lookup that is bound to
  // fail.
  const auto result = RunProcess({"/usr/bin/setpriv", "--reuid=" + id, "--regid=" + id,
                                  "--clear-groups", host.executable(), host.script(0), "runs"},
                                 {.environment = host.Environment(EnvironmentWithoutHome())});
  EXPECT_EQ(result.exit_code, 1) << result.err;
  EXPECT_NE(result.err.find("no user-data directory"), std::string::npos) << result.err;
  // The script would print its arguments, so the absence of "runs" shows that the host stopped
  // first.
  EXPECT_EQ(result.out.find("runs"), std::string::npos) << result.out;
}

TEST(ControlPortTest, QuitWithTheTokenRunsTheExitSequenceAndRemovesTheFile) {
  const std::filesystem::path user_data =
      std::filesystem::temp_directory_path() / ("control-port-test-" + std::to_string(::getpid()));
  // The directory is passed twice, to the host as a switch and to the script as an argument, so
  // that both look in the same place.
  const auto result =
      RunProcess({APPHOST_PATH, "--user-data-dir=" + user_data.string(), "--control-port=0",
                  Fixture("quit_over_control_port.js"), user_data.string()});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_NE(result.out.find("exit handler saw 0"), std::string::npos) << result.out;
  // This must come before the clean-up below, which would remove the file anyway and make the
  // check pass for nothing.
  EXPECT_FALSE(std::filesystem::exists(user_data / "control-port"));
  std::filesystem::remove_all(user_data);
}

TEST(ControlPortTest, UnusableUserDataDirectoryIsLogged) {
  const std::filesystem::path user_data =
      std::filesystem::temp_directory_path() / ("control-port-file-" + std::to_string(::getpid()));
  // A regular file takes the name, so the host can neither use it as a directory nor create one
  // there.
  std::ofstream(user_data) << "not a directory";
  const auto result = RunProcess({APPHOST_PATH, "--user-data-dir=" + user_data.string(),
                                  "--control-port=0", SourcePath("examples/hello/main.js")});
  EXPECT_NE(result.err.find("control port not opened"), std::string::npos) << result.err;
  std::filesystem::remove(user_data);
}

}  // namespace
}  // namespace host
