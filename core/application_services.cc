#include "core/application_services.h"

#include <node.h>

#include <string>

#include "core/control_channel.h"
#include "core/device_dispatcher.h"
#include "core/feature_list.h"
#include "core/locale_default_font.h"
#include "core/locale_resources.h"
#include "core/localized_content_labels.h"
#include "core/logging_setup.h"
#include "core/named_context_map.h"
#include "core/process_wide_object.h"
#include "core/quit_signal_watcher.h"
#include "core/runtime_bindings.h"
#include "core/runtime_environment_holder.h"
#include "core/script_environment.h"
#include "core/script_runtime.h"
#include "core/services_helper.h"
#include "core/trial_registry.h"
#include "core/window_list.h"
#include "platform/content/main/content_main.h"
#include "platform/content/main/startup_report.h"
#include "platform/content/resources/localized_text.h"
#include "platform/tasks/callbacks/bind.h"
#include "platform/tasks/logging/log_message.h"
#include "platform/tasks/loop/current_thread.h"
#include "platform/tasks/loop/run_loop.h"
#include "platform/tasks/pool/thread_pool.h"
#include "platform/tasks/strings/command_line.h"
#include "platform/ui/graphics/font_list.h"
#include "platform/ui/graphics/ui_locale.h"
#include "platform/ui/shortcuts/shortcut_listener.h"
#include "platform/ui/views/views_client.h"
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

// The control channel posts the quit to the thread they call back on, so that the quit
// runs in a task of its own.
void PostQuit() {
  tasks::CurrentThread::PostTask(tasks::SourceLocation::Current(),
                                 tasks::BindRunOnce(&QuitApplication));
}

}  // namespace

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
  control_channel_ = std::make_unique<ControlChannel>();
  control_channel_->Start(tasks::CommandLine::ForCurrentProcess(),
                          tasks::BindRepeatable(&PostQuit));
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
  control_channel_.reset();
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

Application* GetApplication() {
  ApplicationServices* const services = GetApplicationServices();
  return services != nullptr ? services->application() : nullptr;
}

}  // namespace host
