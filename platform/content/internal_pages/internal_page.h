// InternalPage: what stands for an internal page inside its Page. It owns the page's
// controller and message handlers, delivers the messages that the page's script sends to the
// callbacks registered under their names (each message carries a list of values), and calls
// named functions of the page's script with one value through the script bridge that the
// engine installs for the page. Owned by whoever shows the page; UI thread only.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tasks/callbacks/repeatable_callback.h"
#include "platform/tasks/formats/value.h"

namespace content {

class InternalPageController;
class MessageHandler;
class Page;

using MessageCallback = tasks::RepeatableCallback<void(const tasks::Value::List& arguments)>;
// Runs a function of the page's script with its one argument.
using ScriptFunctionCall =
    tasks::RepeatableCallback<void(const std::string& function, const tasks::Value& argument)>;

class InternalPage {
 public:
  // Asks the registered controller factories for a controller of `url`; null when none
  // serves it, and for a URL whose scheme is not a registered internal scheme.
  [[nodiscard]] static std::unique_ptr<InternalPage> CreateForPage(Page* page,
                                                                   const std::string& url);

  InternalPage(Page* page, ScriptFunctionCall call_script = ScriptFunctionCall());
  InternalPage(const InternalPage&) = delete;
  InternalPage& operator=(const InternalPage&) = delete;
  ~InternalPage();

  [[nodiscard]] Page* page() const { return page_; }
  [[nodiscard]] InternalPageController* controller() const { return controller_.get(); }
  void set_controller(std::unique_ptr<InternalPageController> controller);

  // Takes the handler and lets it register its messages.
  void AddMessageHandler(std::unique_ptr<MessageHandler> handler);
  // A later registration under the same name replaces the earlier one.
  void RegisterMessageCallback(std::string_view name, MessageCallback callback);
  // What the page's script sent; false, with a log line, for a name nobody registered.
  bool ProcessMessage(const std::string& name, const tasks::Value::List& arguments);

  // Sets where calls of the page's script functions go.
  void set_script_bridge(ScriptFunctionCall call_script) { call_script_ = std::move(call_script); }
  void CallScriptFunction(const std::string& function, const tasks::Value& argument) const;

 private:
  Page* const page_;
  ScriptFunctionCall call_script_;
  std::map<std::string, MessageCallback, std::less<>> message_callbacks_;
  std::vector<std::unique_ptr<MessageHandler>> handlers_;
  std::unique_ptr<InternalPageController> controller_;
};

}  // namespace content
