/*
 * Keeps the process-wide set of internal schemes. Registering a scheme as not internal removes it,
 * so the last registration wins and an unregistered scheme is not internal.
 */
#include "platform/content/scheme_registry.h"

namespace content {

SchemeRegistry& SchemeRegistry::Get() {
  static auto* const registry = new SchemeRegistry();
  return *registry;
}

void SchemeRegistry::RegisterScheme(std::string_view scheme, bool internal) {
  if (internal) {
    internal_schemes_.emplace(scheme);
  } else if (const auto found = internal_schemes_.find(scheme); found != internal_schemes_.end()) {
    internal_schemes_.erase(found);
  }
}

bool SchemeRegistry::IsInternalScheme(std::string_view scheme) const {
  return internal_schemes_.contains(scheme);
}

}  // namespace content
