// ServicesHelper: the process services object of the main process: the local-state
// preferences, the proxy configuration from the command line and the application locale.
// Owned by ApplicationServices; it is the process's services object (GetServicesHelper)
// from construction to destruction. The preferences are written on a thread of their own,
// started by the first write; destruction waits for every write handed to it. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "core/local_state.h"
#include "core/proxy_config.h"
#include "platform/tasks/loop/lazy_task_thread.h"

namespace host {

// The file name of the preferences, in the user-data directory.
inline constexpr char kLocalStateFileName[] = "preferences";
// The name of the thread that writes them.
inline constexpr char kLocalStateWriterThreadName[] = "preferences";

class ServicesHelper {
 public:
  ServicesHelper();
  ServicesHelper(const ServicesHelper&) = delete;
  ServicesHelper& operator=(const ServicesHelper&) = delete;
  ~ServicesHelper();

  // Registers the defaults, reads the proxy switches and loads the preferences file. Stops
  // the process when there is no user-data directory to keep it in.
  void FinishEarlySetup();
  // Before the threads start: registers the scheme of the host's internal pages with the
  // content engine, so that only pages of that scheme can be internal pages.
  void PrepareThreads();
  // Hands pending preference changes to the writer thread.
  void Finish();

  void SetApplicationLocale(const std::string& locale) { locale_ = locale; }
  [[nodiscard]] const std::string& GetApplicationLocale() const { return locale_; }
  // Null before FinishEarlySetup.
  [[nodiscard]] LocalState* GetLocalState() const { return local_state_.get(); }
  [[nodiscard]] const ProxyConfig& proxy_config() const { return proxy_config_; }

 private:
  // The preferences' background runner; the preferences go before it is stopped.
  const std::shared_ptr<tasks::LazyTaskThread> local_state_writer_;
  std::unique_ptr<LocalState> local_state_;
  ProxyConfig proxy_config_;
  std::string locale_;
};

// The live ServicesHelper, or null.
[[nodiscard]] ServicesHelper* GetServicesHelper();

}  // namespace host
