#include "platform/content/internal_pages/internal_page_controller_factory.h"

#include <algorithm>

namespace content {
namespace {

std::vector<InternalPageControllerFactory*>& Factories() {
  static auto* const factories = new std::vector<InternalPageControllerFactory*>();
  return *factories;
}

}  // namespace

void InternalPageControllerFactory::Register(InternalPageControllerFactory* factory) {
  if (std::find(Factories().begin(), Factories().end(), factory) == Factories().end()) {
    Factories().push_back(factory);
  }
}

void InternalPageControllerFactory::Unregister(InternalPageControllerFactory* factory) {
  std::erase(Factories(), factory);
}

const std::vector<InternalPageControllerFactory*>& InternalPageControllerFactory::GetFactories() {
  return Factories();
}

}  // namespace content
