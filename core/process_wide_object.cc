#include "core/process_wide_object.h"

#include <mutex>

#include "core/version_resource.h"
#include "platform/content/main/content_main.h"
#include "platform/content/main/content_threads.h"
#include "platform/tasks/callbacks/bind.h"

namespace host {
namespace {

struct LocaleRecord {
  std::mutex lock;
  std::string locale;  // Guarded by `lock`.
};

LocaleRecord& Locale() {
  // Never deleted, so a thread still running during process exit can lock it.
  static auto* const record = new LocaleRecord();
  return *record;
}

void StoreLocale(const std::string& locale) {
  LocaleRecord& record = Locale();
  const std::lock_guard guard(record.lock);
  record.locale = locale;
}

}  // namespace

ProcessWideObject::ProcessWideObject(RuntimeIntegrationFactory create_runtime_integration,
                                     InternalPageFactoryGetter internal_pages)
    : create_runtime_integration_(std::move(create_runtime_integration)),
      internal_pages_(internal_pages) {}

void ProcessWideObject::ApplicationServicesFactory(std::unique_ptr<content::MainParts>* owner,
                                                   const content::MainParameters& /*parameters*/) {
  *owner = std::make_unique<ApplicationServices>(create_runtime_integration_, internal_pages_);
}

void ProcessWideObject::SetApplicationLocale(const std::string& locale) {
  // Once posted, the write is still to come: GetApplicationLocale may return the former locale
  // until the task has run.
  if (content::ContentThreads::PostTask(content::kIoThreadIdentifier,
                                        tasks::SourceLocation::Current(),
                                        tasks::BindRunOnce(&StoreLocale, locale))) {
    return;
  }
  StoreLocale(locale);
}

std::string ProcessWideObject::GetApplicationLocale() {
  LocaleRecord& record = Locale();
  const std::lock_guard guard(record.lock);
  // The copy is made before the guard releases the lock. It is empty until a locale has been
  // stored.
  return record.locale;
}

const char* ProcessWideObject::GetIdentityText() { return APPHOST_PRODUCT_NAME; }

}  // namespace host
