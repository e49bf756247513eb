#include "binding/cleaned_up_at_exit.h"

#include <algorithm>
#include <vector>

namespace host {

namespace {

// Never destroyed: objects may unregister from exit-time destructors of their own.
std::vector<CleanedUpAtExit*>& Registry() {
  static auto* const registry = new std::vector<CleanedUpAtExit*>();
  return *registry;
}

}  // namespace

CleanedUpAtExit::CleanedUpAtExit() { Registry().push_back(this); }

CleanedUpAtExit::~CleanedUpAtExit() { std::erase(Registry(), this); }

std::size_t CleanedUpAtExit::DoCleanup() {
  std::vector<CleanedUpAtExit*>& registry = Registry();
  std::size_t deleted = 0;
  // Each deletion unregisters the object, so the loop always takes the current newest.
  for (; !registry.empty(); ++deleted) delete registry.back();
  return deleted;
}

}  // namespace host
