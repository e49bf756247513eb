#include "platform/content/pages/browsing_context_manager.h"

namespace content {

// A context destroyed without the host's shutdown still lets its observers know.
BrowsingContextManager::~BrowsingContextManager() { Shutdown(); }

void BrowsingContextManager::AddObserver(BrowsingContextManagerObserver* observer) {
  if (!shut_down_) observers_.Add(observer);
}

void BrowsingContextManager::Shutdown() {
  if (shut_down_) return;
  shut_down_ = true;
  observers_.Notify([this](BrowsingContextManagerObserver& observer) {
    observer.ManagerGoingDown(this);
    RemoveObserver(&observer);
  });
}

}  // namespace content
