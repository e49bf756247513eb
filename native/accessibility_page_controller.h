// AccessibilityPageController: the controller of the accessibility diagnostics page. It gives
// the page's browsing context the page's data source (its documents, and the page data
// through a request filter) and gives the internal page its message handler. Made by the
// host's internal-page factory and owned by the internal page; UI thread only.
#pragma once

#include "platform/content/internal_pages/internal_page_controller.h"

namespace host {

class AccessibilityPageController final : public content::InternalPageController {
 public:
  explicit AccessibilityPageController(content::InternalPage* internal_page);
  ~AccessibilityPageController() override = default;
};

}  // namespace host
