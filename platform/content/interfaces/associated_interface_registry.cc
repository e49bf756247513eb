/*
 * Keeps a map from interface names to binders and moves the pipe end of each request into the
 * binder found.
 */
#include "platform/content/interfaces/associated_interface_registry.h"

#include <utility>

namespace content {

bool AssociatedInterfaceRegistry::AddInterface(std::string name, Binder binder) {
  // For a duplicate name emplace changes nothing in the map and reports false.
  return binders_.emplace(std::move(name), std::move(binder)).second;
}

void AssociatedInterfaceRegistry::RemoveInterface(std::string_view name) {
  const auto found = binders_.find(name);
  if (found != binders_.end()) binders_.erase(found);
}

bool AssociatedInterfaceRegistry::TryBindInterface(std::string_view name,
                                                   MessagePipeHandle* handle) {
  const auto found = binders_.find(name);
  if (found == binders_.end()) return false;
  // A copy: the binder may remove itself.
  const Binder binder = found->second;
  // The handle is moved only once a binder is known.
  binder.Run(std::move(*handle));
  return true;
}

}  // namespace content
