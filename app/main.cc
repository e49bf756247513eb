// apphost [host switches] <app> [args...]: the main application process, apphost-main, which
// the apphost launcher (launcher.cc) execs with the quit signals held. It keeps the
// arguments, refuses misplaced URL-like arguments, finds the application's main script and
// hands over to the content engine's main, which runs the start-up stages, the main loop
// and the shutdown.
#include <node_version.h>

#include <csignal>
#include <cstdio>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "api/api_modules.h"
#include "app/app_path.h"
#include "app/url_argument_check.h"
#include "common/process/crash_annotations.h"
#include "common/process/process_arguments.h"
#include "core/debug_signal.h"
#include "core/logging_setup.h"
#include "core/path_lookup.h"
#include "core/process_end.h"
#include "core/process_wide_object.h"
#include "core/quit_signal_watcher.h"
#include "native/frame_interface_binder.h"
#include "native/internal_page_factory.h"
#include "native/suggestion_driver_registry.h"
#include "platform/content/main/content_main.h"
#include "platform/crash/crash_handler.h"
#include "platform/tasks/callbacks/bind.h"
#include "platform/tasks/files/file_path.h"
#include "platform/tasks/logging/log_message.h"
#include "platform/tasks/strings/command_line.h"
#include "win/runtime_integration_linux.h"

static_assert(NODE_MAJOR_VERSION == 18, "apphost builds against Node 18's headers");
static_assert(NODE_MODULE_VERSION == 108, "apphost builds against Node 18's ABI (108)");

namespace {

constexpr int kMisplacedUrlExitCode = -1;
constexpr int kUsageExitCode = 2;
constexpr int kMissingAppExitCode = 1;
constexpr int kNoUserDataExitCode = 1;

// Under the user-data directory.
constexpr char kCrashReportsFolder[] = "crash-reports";

// The first argument after the host's own switches; a "--" ends those switches.
int AppArgumentIndex(const std::vector<std::string>& arguments) {
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    if (arguments[i] == "--") return i + 1 < arguments.size() ? static_cast<int>(i + 1) : -1;
    if (arguments[i].rfind("--", 0) != 0) return static_cast<int>(i);
  }
  return -1;
}

// Before the script engine starts: the engine then leaves the fault signals to the crash
// handler, which asks it about WebAssembly traps first.
void StartCrashReporting(const tasks::CommandLine& command_line,
                         const tasks::FilePath& user_data_directory) {
  const std::string reports = user_data_directory.Append(kCrashReportsFolder).value();
  if (!crash::InstallCrashHandler(reports)) {
    TASKS_LOG(kError) << "cannot write crash reports into " << reports;
  }
  host::SetPlatformAnnotation();
  host::SetProcessKindAnnotation(command_line);
}

}  // namespace

int main(int argc, char** argv) {
  // From here on a signal to quit is kept until the application can run its exit sequence.
  host::QuitSignalWatcher::InstallHandlers();
  host::IgnoreDebugSignal();
  host::SetProcessArguments(argc, argv);
  const std::vector<std::string>& arguments = host::ProcessArguments();
  // A caller may start us with no arguments at all, not even our own name: that is a usage
  // error below.
  if (!arguments.empty()) {
    if (const auto misplaced = host::FindMisplacedUrlArgument(std::span(arguments).subspan(1))) {
      std::fprintf(stderr,
                   "apphost: the URL-like argument \"%s\" must be the last one or come directly "
                   "before \"--\"\n",
                   misplaced->c_str());
      return kMisplacedUrlExitCode;
    }
  }
  const int app_index = AppArgumentIndex(arguments);
  if (app_index < 0) {
    std::fprintf(stderr, "usage: apphost [switches] <app.js | app directory> [args...]\n");
    return kUsageExitCode;
  }
  auto script = host::ResolveAppMainScript(arguments[app_index]);
  if (const auto* error = std::get_if<host::AppPathError>(&script)) {
    std::fprintf(stderr, "apphost: %s\n", error->message.c_str());
    return kMissingAppExitCode;
  }
  // The script sees [executable, main script, its own arguments...].
  std::vector<std::string> runtime_arguments{arguments[0],
                                             std::get<tasks::FilePath>(script).value()};
  runtime_arguments.insert(runtime_arguments.end(), arguments.begin() + app_index + 1,
                           arguments.end());

  // Peers that go away must surface as errors on their sockets and pipes, not end the process.
  std::signal(SIGPIPE, SIG_IGN);
  [[maybe_unused]] const bool first = tasks::CommandLine::Init(argc, argv);
  host::InitializeLogging(tasks::CommandLine::ForCurrentProcess(),
                          host::LoggingStage::kPreliminary);
  // Checked before anything of the application runs: the start-up needs the directory.
  const auto user_data_directory = host::LookUpPath(host::kUserDataDirectoryKey);
  if (!user_data_directory) {
    std::fprintf(stderr,
                 "apphost: no user-data directory: neither XDG_CONFIG_HOME nor HOME is set and "
                 "the account has no home directory; pass --%s=<path>\n",
                 host::kUserDataDirectorySwitch);
    return kNoUserDataExitCode;
  }
  StartCrashReporting(tasks::CommandLine::ForCurrentProcess(), *user_data_directory);

  host::InstallApiModules();
  // Before any page or frame exists: frames ask for the host's interfaces by name, and each
  // page's page object makes the page's suggestion-driver registry.
  host::InstallFrameInterfaceBinder();
  host::InstallSuggestionHooks();
  host::ProcessWideObject process_wide_object(
      tasks::BindRepeatable(
          [](const std::vector<std::string>& runtime_arguments,
             host::RuntimeIntegration::Kind kind) {
            return host::CreateRuntimeIntegration(kind, runtime_arguments);
          },
          std::move(runtime_arguments)),
      &host::InterfaceObjectSingleton);
  host::EndProcess(content::ContentMain(content::MainParameters{argc, argv}, process_wide_object));
}
