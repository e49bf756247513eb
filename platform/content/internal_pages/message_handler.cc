#include "platform/content/internal_pages/message_handler.h"

#include "platform/content/internal_pages/internal_page.h"
#include "platform/tasks/logging/log_message.h"

namespace content {

void MessageHandler::CallScriptFunction(const std::string& function,
                                        const tasks::Value& argument) const {
  if (!script_calls_allowed_ || internal_page_ == nullptr) {
    TASKS_LOG(kWarning) << "not allowed to call " << function << " of the page's script";
    return;
  }
  internal_page_->CallScriptFunction(function, argument);
}

}  // namespace content
