// BrowsingContextManager: the content engine's manager of the work of one browsing context
// that outlives the pages that started it and calls the host back when it progresses. The
// host shuts it down before its script runtime goes, so that no such call reaches a runtime
// that is gone; observers hear of that once. Owned by its BrowsingContext; UI thread only.
#pragma once

#include "platform/content/pages/browsing_context_manager_observer.h"
#include "platform/ui/base/observer_set.h"

namespace content {

class BrowsingContextManager {
 public:
  BrowsingContextManager() = default;
  BrowsingContextManager(const BrowsingContextManager&) = delete;
  BrowsingContextManager& operator=(const BrowsingContextManager&) = delete;
  ~BrowsingContextManager();

  // Observers added after the shutdown are not kept.
  void AddObserver(BrowsingContextManagerObserver* observer);
  void RemoveObserver(BrowsingContextManagerObserver* observer) { observers_.Remove(observer); }

  // Once: the later calls, and the destructor after it, do nothing.
  void Shutdown();
  [[nodiscard]] bool is_shut_down() const { return shut_down_; }

 private:
  ui::ObserverSet<BrowsingContextManagerObserver> observers_;
  bool shut_down_ = false;
};

}  // namespace content
