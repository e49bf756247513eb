// ProcessWideObject: the host's side of the content engine's main: it makes the services
// object (ApplicationServicesFactory) and keeps the application locale that the engine's
// I/O thread reads. Owned by the entry point for the life of ContentMain; main thread, except
// GetApplicationLocale (any thread).
#pragma once

#include <memory>
#include <string>

#include "core/application_services.h"
#include "platform/content/main/main_delegate.h"

namespace host {

class ProcessWideObject final : public content::MainDelegate {
 public:
  explicit ProcessWideObject(RuntimeIntegrationFactory create_runtime_integration,
                             InternalPageFactoryGetter internal_pages = nullptr);

  // The start parameters are not used.
  void ApplicationServicesFactory(std::unique_ptr<content::MainParts>* owner,
                                  const content::MainParameters& parameters) override;

  // Records the locale; while the I/O thread runs the change is made there.
  static void SetApplicationLocale(const std::string& locale);
  [[nodiscard]] static std::string GetApplicationLocale();

  [[nodiscard]] static const char* GetIdentityText();

 private:
  const RuntimeIntegrationFactory create_runtime_integration_;
  const InternalPageFactoryGetter internal_pages_;
};

}  // namespace host
