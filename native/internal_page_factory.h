// InternalPageFactory: the host's maker of internal-page controllers, for the URLs whose host
// is one of its two internal page hosts. InterfaceObjectSingleton gives the one the
// application registers with the content engine when it starts. UI thread only.
#pragma once

#include "platform/content/internal_pages/internal_page_controller_factory.h"

namespace host {

// The host of the about page, which this host does not build: its URLs are internal, but get
// no controller.
inline constexpr char kAboutPageHost[] = "about";

class InternalPageFactory final : public content::InternalPageControllerFactory {
 public:
  [[nodiscard]] const void* GetPageType(content::BrowsingContext* context,
                                        const std::string& url) const override;
  [[nodiscard]] bool UsesInternalPage(content::BrowsingContext* context,
                                      const std::string& url) const override;
  [[nodiscard]] std::unique_ptr<content::InternalPageController> CreateController(
      content::InternalPage* internal_page, const std::string& url) const override;
};

// Made on first use; never destroyed before exit.
[[nodiscard]] content::InternalPageControllerFactory& InterfaceObjectSingleton();

}  // namespace host
