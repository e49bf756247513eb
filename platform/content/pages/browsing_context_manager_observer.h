// BrowsingContextManagerObserver: hears that a BrowsingContextManager shuts down. Observers do
// not own the manager nor it them; an observer leaves before it is destroyed. UI thread only.
#pragma once

namespace content {

class BrowsingContextManager;

class BrowsingContextManagerObserver {
 public:
  // Once, from Shutdown; the manager takes no work and calls nobody back afterwards, and it has
  // let go of its observers when this returns.
  virtual void ManagerGoingDown(BrowsingContextManager* manager) = 0;

 protected:
  ~BrowsingContextManagerObserver() = default;
};

}  // namespace content
