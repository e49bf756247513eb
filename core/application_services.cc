#include "core/application_services.h"

#include <node.h>

#include <cstdio>
#include <string>

#include "core/device_dispatcher.h"
#include "core/feature_list.h"
#include "core/locale_resources.h"
#include "core/logging_setup.h"
#include "core/named_context_map.h"
#include "core/path_lookup.h"
#include "core/process_wide_object.h"
#include "core/quit_signal_watcher.h"
#include "core/resource_identifiers.h"
#include "core/runtime_bindings.h"
#include "core/runtime_environment_holder.h"
#include "core/script_environment.h"
#include "core/script_runtime.h"
#include "core/services_helper.h"
#include "core/trial_registry.h"
#include "core/window_list.h"
#include "platform/content/content_main.h"
#include "platform/content/control_handler.h"
#include "platform/content/localized_text.h"
#include "platform/content/port_handler.h"
#include "platform/content/resource_bundle.h"
#include "platform/content/startup_report.h"
#include "platform/tasks/bind.h"
#include "platform/tasks/command_line.h"
#include "platform/tasks/current_thread.h"
#include "platform/tasks/log_message.h"
#include "platform/tasks/number_parsing.h"
#include "platform/tasks/run_loop.h"
#include "platform/tasks/thread_pool.h"
#include "platform/tasks/utf_conversion.h"
#include "platform/ui/font_list.h"
#include "platform/ui/shortcut_listener.h"
#include "platform/ui/text_scale_factor.h"
#include "platform/ui/ui_locale.h"
#include "platform/ui/views_client.h"
#include "views/primary_views_client.h"
#include "views/secondary_views_client.h"
#include "views/views_delegate.h"

namespace host {
namespace {

using v8::Local;

ApplicationServices* g_application_services = nullptr;

void QuitApplication() {
  if (Application* application = GetApplication()) application->Quit();
}

bool QuitOnSignal() {
  Application* const application = GetApplication();
  if (application == nullptr) return false;
  application->Quit();
  return application->is_quitting();
}

// A windowless application whose runtime has nothing left to do ends, as a plain runtime
// would; one with windows keeps running until it quits.
void OnRuntimeLoopIdle() {
  if (WindowList::IsEmpty()) QuitApplication();
}

// The control handlers post the quit to the thread they call back on, so that the quit
// runs in a task of its own.
void PostQuit() {
  tasks::CurrentThread::PostTask(tasks::SourceLocation::Current(),
                                 tasks::BindRunOnce(&QuitApplication));
}

// The texts of the content engine's own labels, in the language of the locale pack loaded.
std::u16string LocalizedTextForMessage(int message) {
  uint32_t resource = 0;
  switch (message) {
    case 0:
      resource = kLoadingLabelResource;
      break;
    case 1:
      resource = kNotRespondingLabelResource;
      break;
    default:
      return std::u16string();
  }
  std::u16string text;
  if (!tasks::Utf8ToUtf16(content::ResourceBundle::Shared().GetLocalizedString(resource), &text)) {
    return std::u16string();
  }
  return text;
}

// The toolkit's default font size in pixels, from the locale's texts; -1 (the toolkit's own
// size) when they give no number.
int DefaultFontSizeFromResources() {
  int32_t size = -1;
  if (!tasks::StringToInt(
          content::ResourceBundle::Shared().GetLocalizedString(kDefaultFontSizeResource), &size)) {
    return -1;
  }
  return size;
}

// The locale's own user-interface font, where its pack names one, enlarged as the display's
// settings ask.
void AdjustDefaultFont(ui::DefaultFontDescription* font) {
  const content::ResourceBundle& resources = content::ResourceBundle::Shared();
  std::string families = resources.GetLocalizedString(kUserInterfaceFontFamiliesResource);
  if (!families.empty()) font->families = std::move(families);
  int32_t percent = 0;
  if (tasks::StringToInt(resources.GetLocalizedString(kUserInterfaceFontScaleResource), &percent) &&
      percent > 0) {
    font->scale *= percent / 100.0;
  }
  font->scale *= ui::GetTextScaleFactor();
}

}  // namespace

// Whichever of the two control channels the command line asked for.
class ApplicationServices::ControlHandlers {
 public:
  void Start(const tasks::CommandLine& command_line) {
    const tasks::RepeatableClosure on_quit = tasks::BindRepeatable(&PostQuit);
    if (command_line.HasSwitch(kControlHandlerSwitch)) {
      control_ = std::make_unique<content::ControlHandler>(0, on_quit);
      if (!control_->Start()) TASKS_LOG(kError) << "could not start the control handler";
      return;
    }
    if (!command_line.HasSwitch(kControlPortSwitch)) return;
    const std::string text = command_line.GetSwitchValue(kControlPortSwitch);
    int port = -1;
    if (!text.empty() && text.size() <= 5 && text.find_first_not_of("0123456789") == text.npos) {
      port = std::stoi(text);
    }
    if (port < 0 || port > 65535) {
      TASKS_LOG(kError) << "ignoring --" << kControlPortSwitch << "=" << text
                        << ": not a port number";
      return;
    }
    const std::optional<std::filesystem::path> directory = LookUpPath(kUserDataDirectoryKey);
    if (!directory) {
      TASKS_LOG(kError) << "ignoring --" << kControlPortSwitch << ": no user-data directory";
      return;
    }
    port_ = std::make_unique<content::PortHandler>(port, *directory, on_quit);
    // The handler logs why it could not start.
    if (!port_->Start()) port_.reset();
  }

 private:
  std::unique_ptr<content::ControlHandler> control_;
  std::unique_ptr<content::PortHandler> port_;
};

ApplicationServices::ApplicationServices(
    const RuntimeIntegrationFactory& create_runtime_integration,
    InternalPageFactoryGetter internal_pages)
    : internal_pages_(internal_pages),
      services_helper_(std::make_unique<ServicesHelper>()),
      application_(std::make_unique<Application>(tasks::BindRepeatable(
          [](ApplicationServices* services, int code) { return services->SetExitCode(code); },
          this))),
      runtime_integration_(create_runtime_integration.Run(RuntimeIntegration::Kind::kMainProcess)),
      runtime_bindings_(std::make_unique<RuntimeBindings>(runtime_integration_->event_loop())) {
  g_application_services = this;
}

// Members go in the reverse of their order: the application before the script environment,
// which is destroyed before the services helper.
// What the members' destructors reach finds no services object any more.
ApplicationServices::~ApplicationServices() { g_application_services = nullptr; }

bool ApplicationServices::SetExitCode(int code) {
  if (!exit_code_) return false;
  content::SetResultCode(code);
  exit_code_ = code;
  return true;
}

int ApplicationServices::GetExitCode() const { return exit_code_.value_or(0); }

int ApplicationServices::StartEarly() {
  trial_registry_ = std::make_unique<TrialRegistry>();
  return GetExitCode();
}

void ApplicationServices::CreateScriptRuntime() {
  script_environment_ = std::make_unique<ScriptEnvironment>(runtime_integration_->event_loop());
  v8::Isolate* const isolate = script_environment_->isolate();
  const v8::HandleScope handle_scope(isolate);
  runtime_integration_->InitializeScriptRuntime();
  const Local<v8::Context> context = script_environment_->context();
  node::Environment* const environment =
      runtime_integration_->CreateScriptEnvironment(context, script_environment_->platform());
  if (environment == nullptr) TASKS_LOG(kFatal) << "the runtime could not create its environment";
  runtime_environment_holder_ = std::make_unique<RuntimeEnvironmentHolder>(environment);
  node::SetProcessExitHandler(environment, &ApplicationServices::OnProcessExit);
  Local<v8::Value> process;
  if (context->Global()
          ->Get(context, v8::String::NewFromUtf8Literal(isolate, "process"))
          .ToLocal(&process) &&
      process->IsObject()) {
    runtime_bindings_->BindToProcess(isolate, process.As<v8::Object>());
  }
  if (!LoadScriptEnvironment(environment)) {
    TASKS_LOG(kError) << "the application's main script did not start";
  }
  runtime_integration_->set_environment(environment);

  // The script ran first, so switches it added count for what is set up from here on.
  const tasks::CommandLine& command_line = tasks::CommandLine::ForCurrentProcess();
  FeatureList::Instance().Clear();
  InitializeFeatureList(command_line);
  InitializeTrialRegistry(*trial_registry_, command_line.GetSwitchValue(kForceTrialsSwitch));
  InitializeLogging(command_line, LoggingStage::kFinal);
  services_helper_->FinishEarlySetup();
}

void ApplicationServices::InitializeToolkit() {
  ui::FontList::SetDefaultAdjuster(tasks::BindRepeatable(&AdjustDefaultFont));
  ui::FontList::SetDefaultSizeGetter(tasks::BindRepeatable(&DefaultFontSizeFromResources));
  views_delegate_ = std::make_unique<ViewsDelegate>();
}

int ApplicationServices::PrepareThreads() {
  const std::string locale =
      LoadLocaleResources(tasks::CommandLine::ForCurrentProcess().GetSwitchValue(kLocaleSwitch));
  ProcessWideObject::SetApplicationLocale(locale);
  services_helper_->SetApplicationLocale(locale);
  ui::SetUserInterfaceLocale(locale);
  // Made here, on the main thread, before the threads that could report devices exist.
  static_cast<void>(DeviceDispatcher::GetInstance());
  services_helper_->PrepareThreads();
  application_->NotifyBeforeThreadsCreated();
  return 0;
}

void ApplicationServices::ThreadsCreated() {
  tasks::CurrentThread::PostTask(tasks::SourceLocation::Current(),
                                 tasks::BindRunOnce(&content::ReportStartupComplete));
}

void ApplicationServices::PrepareMainLoop() {
  content::SetLocalizedTextProvider(tasks::BindRepeatable(&LocalizedTextForMessage));
}

int ApplicationServices::StartApplication() {
  runtime_integration_->SetLoopIdleCallback(tasks::BindRepeatable(&OnRuntimeLoopIdle));
  runtime_integration_->StartEventLoopThread();
  // The first iteration is the main loop's first task: a script callback that ends the
  // process must find the exit sequence ready, whatever the timers that are due by now.
  tasks::CurrentThread::PostTask(
      tasks::SourceLocation::Current(),
      tasks::BindRunOnce(
          [](RuntimeIntegration* integration) { integration->StartEventLoopPolling(); },
          runtime_integration_.get()));
  quit_signal_watcher_ = std::make_unique<QuitSignalWatcher>(runtime_integration_->event_loop(),
                                                             tasks::BindRepeatable(&QuitOnSignal));
  primary_views_client_ = std::make_unique<PrimaryViewsClient>();
  ui::SetPrimaryViewsClient(primary_views_client_.get());
  secondary_views_client_ = std::make_unique<SecondaryViewsClient>();
  ui::SetSecondaryViewsClient(secondary_views_client_.get());
  if (internal_pages_ != nullptr) {
    content::InternalPageControllerFactory::Register(&internal_pages_());
  }
  control_handlers_ = std::make_unique<ControlHandlers>();
  control_handlers_->Start(tasks::CommandLine::ForCurrentProcess());
  application_->NotifyLaunching();
  application_->FinishLaunching(tasks::Value(tasks::Value::Dictionary()));
  application_->NotifyMainLoopStarting();
  return GetExitCode();
}

void ApplicationServices::EnterMainLoop(tasks::RunLoop& run_loop) {
  script_environment_->StartMicrotasksRunner();
  exit_code_ = 0;
  application_->SetQuitClosure(run_loop.QuitClosure());
}

void ApplicationServices::ShutDownScriptRuntime() {
  // Before anything of the runtime goes: their work must call nothing back into it.
  ShutDownContextManagers();
  node::Environment* const environment = runtime_environment_holder_->environment();
  v8::Isolate* const isolate = script_environment_->isolate();
  {
    const v8::Locker locker(isolate);
    const v8::HandleScope handle_scope(isolate);
    const v8::Context::Scope context_scope(script_environment_->context());
    // An application that was not ended by process.exit still hears "exit", and may set
    // the status through process.exitCode, as in a plain runtime.
    if (!exited_by_script_) {
      const v8::Maybe<int> code = node::EmitProcessExit(environment);
      if (code.IsJust() && !application_->is_exiting()) SetExitCode(code.FromJust());
    }
  }
  runtime_integration_->StopEventLoopThread();
  // Pool work still running finishes now; what it posts back waits on the main loop, whose
  // leftover tasks die while the engine still exists.
  tasks::ThreadPool::ShutdownSharedIfStarted();
  quit_signal_watcher_.reset();
  script_environment_->StopMicrotasksRunner();
  node::Stop(environment);
  runtime_integration_->set_environment(nullptr);
  runtime_environment_holder_.reset();
  // No script runs any more: the global shortcuts go with the X connection.
  ui::ShortcutListener::GetInstance()->ShutDown();
  runtime_bindings_->Close();
  // Lets the loop finish closing the handles that were closed above.
  uv_run(runtime_integration_->event_loop(), UV_RUN_NOWAIT);
  DestroyNamedContexts();
  services_helper_->Finish();
  control_handlers_.reset();
}

void ApplicationServices::ThreadsDestroyed() {
  ui::SetSecondaryViewsClient(nullptr);
  secondary_views_client_.reset();
}

void ApplicationServices::OnProcessExit(node::Environment* environment, int exit_code) {
  ApplicationServices* const services = GetApplicationServices();
  services->exited_by_script_ = true;
  services->application_->Exit(exit_code);
  // The script must not go on past process.exit; the main loop ends with the shutdown.
  node::Stop(environment);
}

ApplicationServices* GetApplicationServices() { return g_application_services; }

}  // namespace host
