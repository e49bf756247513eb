// AccessibilityMessageHandler: the content engine's handlers of the accessibility page's
// messages that concern its own state: a page's mode flags, the process-wide mode flags, a
// page's own tree and the logging of accessibility events. A derived handler registers them
// under its message names. Arguments that are missing or of the wrong type leave everything
// as it was. UI thread only.
#pragma once

#include "platform/content/internal_pages/message_handler.h"

namespace content {

class Page;

class AccessibilityMessageHandler : public MessageHandler {
 public:
  // The script function that receives a page's tree.
  static constexpr char kPageTreeFunction[] = "showPageTree";

  // [process id, view id, mode flag]: switches the flag of that page's mode.
  void HandleSwitchPageMode(const tasks::Value::List& arguments);
  // [mode flag, on]: sets or clears the flag of the process-wide mode.
  void HandleSetGlobalMode(const tasks::Value::List& arguments);
  // [{processId, viewId}]: calls kPageTreeFunction with the page's tree, or with an error.
  void HandleRequestPageTree(const tasks::Value::List& arguments);
  // [on]: starts or stops logging accessibility events.
  void HandleSwitchEventLogging(const tasks::Value::List& arguments);

  // The page whose view has `view_id` in the process `process_id`, or null.
  [[nodiscard]] static Page* FindPage(int process_id, int view_id);
};

}  // namespace content
