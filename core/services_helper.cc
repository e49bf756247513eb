/*
 * Keeps the host's local state, the thread that writes it and the proxy configuration, reachable
 * through one process-wide pointer. FinishEarlySetup creates and loads the store, which shares the
 * writer thread. Finish hands over the last write without waiting, and the destructor then waits
 * for it.
 */
#include "core/services_helper.h"

#include <optional>

#include "core/path_lookup.h"
#include "platform/content/internal_pages/internal_page_controller_factory.h"
#include "platform/content/internal_pages/scheme_registry.h"
#include "platform/tasks/logging/log_message.h"
#include "platform/tasks/pool/scoped_allow_blocking.h"
#include "platform/tasks/strings/command_line.h"

namespace host {
namespace {

// Not owning; null before construction and again from the start of destruction.
ServicesHelper* g_services_helper = nullptr;

}  // namespace

ServicesHelper::ServicesHelper()
    : local_state_writer_(std::make_shared<tasks::LazyTaskThread>(kLocalStateWriterThreadName)) {
  g_services_helper = this;
}

ServicesHelper::~ServicesHelper() {
  g_services_helper = nullptr;
  // Goes before the writer stops, so the store cannot hand over work afterwards.
  local_state_.reset();
  // Every write handed over, the one of Finish among them, is on disk before the process ends.
  local_state_writer_->Stop();
}

void ServicesHelper::FinishEarlySetup() {
  const std::optional<tasks::FilePath> directory = LookUpPath(kUserDataDirectoryKey);
  // The dereference below relies on the fatal log not returning.
  if (!directory) {
    TASKS_LOG(kFatal) << "no user-data directory: set HOME or XDG_CONFIG_HOME, or pass --"
                      << kUserDataDirectorySwitch << "=<path>";
  }
  local_state_ =
      std::make_unique<LocalState>(directory->Append(kLocalStateFileName), local_state_writer_);
  local_state_->RegisterDefault("application.locale", tasks::Value(""));
  proxy_config_ = ProxyConfig::FromCommandLine(tasks::CommandLine::ForCurrentProcess());
  // Lasts to the end of the function, so that Load may block this thread.
  const tasks::ScopedAllowBlocking allow_blocking;
  local_state_->Load();
}

void ServicesHelper::PrepareThreads() {
  content::SchemeRegistry::Get().RegisterInternalScheme(content::kInternalPageScheme);
}

void ServicesHelper::Finish() {
  // Null when FinishEarlySetup never ran.
  if (local_state_)
    local_state_->CommitPendingWrite(tasks::RunOnceClosure(), tasks::RunOnceClosure());
}

ServicesHelper* GetServicesHelper() { return g_services_helper; }

}  // namespace host
