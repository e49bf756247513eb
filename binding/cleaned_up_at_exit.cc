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

void CleanedUpAtExit::DoCleanup() {
  std::vector<CleanedUpAtExit*>& registry = Registry();
  // Each deletion unregisters the object, so the loop always takes the current newest.
  while (!registry.empty()) delete registry.back();
}

}  // namespace host
