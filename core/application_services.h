// ApplicationServices: the one object through which the content engine drives the main
// application process. It owns, creates and destroys in a fixed order everything the host
// needs: the script environment, the runtime integration and its environment, the native
// application, the process services helper, the trial registry and the views layer's
// delegate and clients; and it holds the exit code, which can be set once the main loop is
// about to run. The content engine makes it through ApplicationServicesFactory and calls its
// stages once each, in order; all of it runs on the main thread. GetApplicationServices
// returns it from construction on.
#pragma once

#include <memory>
#include <optional>

#include "core/application.h"
#include "core/runtime_integration.h"
#include "platform/content/internal_pages/internal_page_controller_factory.h"
#include "platform/content/main/main_parts.h"
#include "platform/tasks/callbacks/repeatable_callback.h"

namespace host {

class ControlChannel;
class PrimaryViewsClient;
class QuitSignalWatcher;
class RuntimeBindings;
class RuntimeEnvironmentHolder;
class ScriptEnvironment;
class SecondaryViewsClient;
class ServicesHelper;
class TrialRegistry;
class ViewsDelegate;

using RuntimeIntegrationFactory =
    tasks::RepeatableCallback<std::unique_ptr<RuntimeIntegration>(RuntimeIntegration::Kind)>;
// Gives the host's internal-page controller factory, made on its first call.
using InternalPageFactoryGetter = content::InternalPageControllerFactory& (*)();

class ApplicationServices final : public content::MainParts {
 public:
  // The internal-page factory, when given, is registered with the content engine when the
  // application starts.
  explicit ApplicationServices(const RuntimeIntegrationFactory& create_runtime_integration,
                               InternalPageFactoryGetter internal_pages = nullptr);
  ~ApplicationServices() override;

  // False, and nothing changes, before the main loop is about to run.
  bool SetExitCode(int code);
  // 0 while no code is set.
  [[nodiscard]] int GetExitCode() const;

  [[nodiscard]] Application* application() const { return application_.get(); }
  [[nodiscard]] ScriptEnvironment* script_environment() const { return script_environment_.get(); }
  [[nodiscard]] RuntimeIntegration* runtime_integration() const {
    return runtime_integration_.get();
  }
  [[nodiscard]] TrialRegistry* trial_registry() const { return trial_registry_.get(); }

  // Stages, in the order the content engine calls them.
  int StartEarly();
  void CreateScriptRuntime();
  void InitializeToolkit();
  int PrepareThreads();
  void ThreadsCreated();
  void PrepareMainLoop();
  int StartApplication();
  void EnterMainLoop(tasks::RunLoop& run_loop);
  void ShutDownScriptRuntime();
  void ThreadsDestroyed();

  // content::MainParts:
  int OnEarlyStart() override { return StartEarly(); }
  void OnEarlyStartDone() override { CreateScriptRuntime(); }
  void OnToolkitStart() override { InitializeToolkit(); }
  int OnThreadsStarting() override { return PrepareThreads(); }
  void OnThreadsStarted() override { ThreadsCreated(); }
  void OnMainLoopPreparing() override { PrepareMainLoop(); }
  int OnMainLoopStarting() override { return StartApplication(); }
  void OnMainLoopRun(tasks::RunLoop& run_loop) override { EnterMainLoop(run_loop); }
  void OnMainLoopEnded() override { ShutDownScriptRuntime(); }
  void OnThreadsStopped() override { ThreadsDestroyed(); }

 private:
  // The runtime called process.exit, or an uncaught exception ended the script.
  static void OnProcessExit(node::Environment* environment, int exit_code);

  const InternalPageFactoryGetter internal_pages_;
  // Made at the toolkit stage; goes last.
  std::unique_ptr<ViewsDelegate> views_delegate_;
  std::unique_ptr<ServicesHelper> services_helper_;
  std::optional<int> exit_code_;
  std::unique_ptr<ScriptEnvironment> script_environment_;
  std::unique_ptr<Application> application_;
  std::unique_ptr<RuntimeIntegration> runtime_integration_;
  std::unique_ptr<RuntimeBindings> runtime_bindings_;
  std::unique_ptr<RuntimeEnvironmentHolder> runtime_environment_holder_;
  std::unique_ptr<TrialRegistry> trial_registry_;
  // Installed in the toolkit while the application runs; the secondary one goes with the
  // threads.
  std::unique_ptr<PrimaryViewsClient> primary_views_client_;
  std::unique_ptr<SecondaryViewsClient> secondary_views_client_;
  std::unique_ptr<QuitSignalWatcher> quit_signal_watcher_;
  std::unique_ptr<ControlChannel> control_channel_;
  // The script ended the process itself, with its own code.
  bool exited_by_script_ = false;
};

// The process's services object: null before it is constructed and once its destruction has
// begun.
[[nodiscard]] ApplicationServices* GetApplicationServices();
// The application the services object owns: null whenever GetApplicationServices is.
[[nodiscard]] Application* GetApplication();

}  // namespace host
