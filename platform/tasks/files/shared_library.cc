/*
 * Opens the library in the constructor and looks up functions in it, with any failure clearing ok_
 * for good.
 */
#include "platform/tasks/files/shared_library.h"

#include <dlfcn.h>

#include "platform/tasks/logging/log_message.h"

namespace tasks {

SharedLibrary::SharedLibrary(const char* name) : name_(name), handle_(dlopen(name, RTLD_NOW)) {
  if (handle_ == nullptr) {
    ok_ = false;
    TASKS_LOG(kWarning) << "cannot load " << name_ << ": " << dlerror();
  }
}

void* SharedLibrary::Find(const char* symbol) {
  // The constructor already logged the failed load, so lookups stay silent.
  if (handle_ == nullptr) return nullptr;
  void* const address = dlsym(handle_, symbol);
  if (address == nullptr) {
    ok_ = false;
    TASKS_LOG(kWarning) << name_ << " lacks " << symbol;
  }
  return address;
}

}  // namespace tasks
