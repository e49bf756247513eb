// ViewsClient: an object of the views layer that the application gives the toolkit while it
// runs. The toolkit has two slots for them: the primary client, installed when the
// application starts and kept until the application goes, and the secondary client,
// installed at the same time and taken away once the engine's threads are gone. Whoever
// installs a client owns it; a client that is deleted while installed leaves its slot empty.
// Main (user-interface) thread only.
#pragma once

namespace ui {

class ViewsClient {
 public:
  ViewsClient(const ViewsClient&) = delete;
  ViewsClient& operator=(const ViewsClient&) = delete;
  virtual ~ViewsClient();

 protected:
  ViewsClient() = default;
};

// Null empties the slot.
void SetPrimaryViewsClient(ViewsClient* client);
[[nodiscard]] ViewsClient* GetPrimaryViewsClient();
void SetSecondaryViewsClient(ViewsClient* client);
[[nodiscard]] ViewsClient* GetSecondaryViewsClient();

}  // namespace ui
