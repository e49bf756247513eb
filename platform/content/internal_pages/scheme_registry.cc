#include "platform/content/internal_pages/scheme_registry.h"

namespace content {

SchemeRegistry& SchemeRegistry::Get() {
  static auto* const registry = new SchemeRegistry();
  return *registry;
}

void SchemeRegistry::RegisterInternalScheme(std::string_view scheme) {
  internal_schemes_.emplace(scheme);
}

bool SchemeRegistry::IsInternalScheme(std::string_view scheme) const {
  return internal_schemes_.contains(scheme);
}

}  // namespace content
