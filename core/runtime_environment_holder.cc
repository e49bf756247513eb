/*
 * Frees a runtime environment together with the isolate data it was created with.
 */
#include "core/runtime_environment_holder.h"

#include <node.h>

namespace host {

RuntimeEnvironmentHolder::RuntimeEnvironmentHolder(node::Environment* environment)
    : environment_(environment) {}

RuntimeEnvironmentHolder::~RuntimeEnvironmentHolder() {
  // Fetched first, because it can no longer be asked of a freed environment.
  node::IsolateData* const isolate_data = node::GetEnvironmentIsolateData(environment_);
  node::FreeEnvironment(environment_);
  node::FreeIsolateData(isolate_data);
}

}  // namespace host
