#include "native/accessibility_page_controller.h"

#include <memory>

#include "core/resource_identifiers.h"
#include "native/accessibility_page_data.h"
#include "native/accessibility_page_handler.h"
#include "native/accessibility_page_texts.h"
#include "platform/content/internal_pages/internal_page.h"
#include "platform/content/pages/data_source.h"
#include "platform/content/pages/page.h"
#include "platform/tasks/callbacks/bind.h"

namespace host {

AccessibilityPageController::AccessibilityPageController(content::InternalPage* internal_page)
    : content::InternalPageController(internal_page) {
  auto source = std::make_unique<content::DataSource>(accessibility_page::kHost);
  source->DenyFraming();
  source->AddResourcePath(accessibility_page::kStylePath, kAccessibilityPageStyleResource);
  source->AddResourcePath(accessibility_page::kScriptPath, kAccessibilityPageScriptResource);
  source->SetDefaultResource(kAccessibilityPageDocumentResource);
  // Bound into the filter as ServePageData's first argument, so the page data covers the pages of
  // this context.
  content::BrowsingContext* const context = internal_page->page()->browsing_context();
  source->SetRequestFilter(tasks::BindRepeatable(&IsPageDataPath),
                           tasks::BindRepeatable(&ServePageData, context));
  // The source is moved away here, so whatever configures it has to stand above this line.
  content::DataSource::Add(context, std::move(source));
  internal_page->AddMessageHandler(std::make_unique<AccessibilityPageHandler>());
}

}  // namespace host
