// InternalPageControllerFactory: the embedder's maker of internal-page controllers, asked for
// each page URL. Factories are registered once, at start-up, and must outlive every page;
// UI thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace content {

class BrowsingContext;
class InternalPage;
class InternalPageController;

// The page type of a URL that no internal page serves.
inline constexpr const void* kNoInternalPageType = nullptr;
// The scheme of internal pages: apphost://<host>/<path>.
inline constexpr char kInternalPageScheme[] = "apphost";

class InternalPageControllerFactory {
 public:
  // Registers `factory` (not owned); registering one twice keeps one entry.
  static void Register(InternalPageControllerFactory* factory);
  static void Unregister(InternalPageControllerFactory* factory);
  [[nodiscard]] static const std::vector<InternalPageControllerFactory*>& GetFactories();

  // kNoInternalPageType for a URL this factory does not serve.
  [[nodiscard]] virtual const void* GetPageType(BrowsingContext* context,
                                                const std::string& url) const = 0;
  [[nodiscard]] virtual bool UsesInternalPage(BrowsingContext* context,
                                              const std::string& url) const = 0;
  // Null for a URL it has no controller for.
  [[nodiscard]] virtual std::unique_ptr<InternalPageController> CreateController(
      InternalPage* internal_page, const std::string& url) const = 0;

 protected:
  virtual ~InternalPageControllerFactory() = default;
};

}  // namespace content
