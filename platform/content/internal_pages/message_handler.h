// MessageHandler: base of the handlers of an internal page's messages. The InternalPage owns
// it; when it is added, the page has it register its messages. Calls into the page's script
// go through the handler only once it has been allowed to make them. UI thread only.
#pragma once

#include <string>

#include "platform/tasks/formats/value.h"

namespace content {

class InternalPage;

class MessageHandler {
 public:
  MessageHandler() = default;
  MessageHandler(const MessageHandler&) = delete;
  MessageHandler& operator=(const MessageHandler&) = delete;
  virtual ~MessageHandler() = default;

  // Registers the handler's messages with internal_page().
  virtual void RegisterMessages() = 0;

  [[nodiscard]] InternalPage* internal_page() const { return internal_page_; }
  void set_internal_page(InternalPage* internal_page) { internal_page_ = internal_page; }

  void AllowScriptCalls() { script_calls_allowed_ = true; }
  [[nodiscard]] bool script_calls_allowed() const { return script_calls_allowed_; }
  // Dropped, with a log line, while script calls are not allowed.
  void CallScriptFunction(const std::string& function, const tasks::Value& argument) const;

 private:
  InternalPage* internal_page_ = nullptr;
  bool script_calls_allowed_ = false;
};

}  // namespace content
