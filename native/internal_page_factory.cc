#include "native/internal_page_factory.h"

#include "native/accessibility_page_controller.h"
#include "native/accessibility_page_texts.h"
#include "platform/tasks/formats/url.h"

namespace host {
namespace {

// The scheme and path play no part in the comparisons made with this host.
std::string HostOf(const std::string& url) { return tasks::Url::Parse(url).host(); }

}  // namespace

const void* InternalPageFactory::GetPageType(content::BrowsingContext* /*context*/,
                                             const std::string& url) const {
  const std::string host = HostOf(url);
  // The factory's own address serves as the type, a mere token to compare; both hosts share it.
  if (host == kAboutPageHost || host == accessibility_page::kHost) return this;
  return content::kNoInternalPageType;
}

bool InternalPageFactory::UsesInternalPage(content::BrowsingContext* context,
                                           const std::string& url) const {
  return GetPageType(context, url) != content::kNoInternalPageType;
}

std::unique_ptr<content::InternalPageController> InternalPageFactory::CreateController(
    content::InternalPage* internal_page, const std::string& url) const {
  if (HostOf(url) == accessibility_page::kHost) {
    return std::make_unique<AccessibilityPageController>(internal_page);
  }
  // Reached for the about page as well as for hosts that are not internal.
  return nullptr;
}

content::InternalPageControllerFactory& InterfaceObjectSingleton() {
  static InternalPageFactory factory;
  return factory;
}

}  // namespace host
