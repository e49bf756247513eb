#include "core/named_context_map.h"

namespace host {

NamedContextMapType& NamedContextMap() {
  static auto* const map = new NamedContextMapType();
  return *map;
}

void ShutDownContextManagers() {
  for (const auto& [key, context] : NamedContextMap()) {
    // Asking does not make one: a context whose manager was never used has none to stop.
    if (content::BrowsingContextManager* manager = context->browsing_context().manager()) {
      manager->Shutdown();
    }
  }
}

void DestroyNamedContexts() {
  NamedContextMapType& map = NamedContextMap();
  std::unique_ptr<NamedContext>& entry = map[NamedContextKey{std::string(), false}];
  std::unique_ptr<NamedContext> default_context =
      entry ? std::move(entry)
            : std::make_unique<NamedContext>(std::string(), ContextStorage::kOnDisk);
  map.clear();
  default_context.reset();
}

}  // namespace host
