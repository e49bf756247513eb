// AccessibilityPageHandler: the message handler of the accessibility page. It registers the
// page's five messages: four go to the content engine's own accessibility handlers, and the
// window-tree request is served here with the tree of one native window, dumped as filtered
// text. Owned by the page's InternalPage; UI thread only.
#pragma once

#include "platform/content/internal_pages/accessibility_message_handler.h"

namespace host {

class AccessibilityPageHandler final : public content::AccessibilityMessageHandler {
 public:
  AccessibilityPageHandler() = default;
  ~AccessibilityPageHandler() override = default;

  void RegisterMessages() override;

  // [{windowNum, requestType, allowPatterns, allowNonEmptyMatch, denyPatterns}]: replies to
  // the script function of the request type with the window's record and tree, or with the
  // not-found record. A request that breaks the form is dropped with a log line.
  void RequestWindowTree(const tasks::Value::List& arguments);
};

}  // namespace host
