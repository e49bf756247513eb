#include "platform/content/internal_pages/internal_page.h"

#include "platform/content/internal_pages/internal_page_controller.h"
#include "platform/content/internal_pages/internal_page_controller_factory.h"
#include "platform/content/internal_pages/message_handler.h"
#include "platform/content/internal_pages/scheme_registry.h"
#include "platform/content/pages/page.h"
#include "platform/tasks/formats/url.h"
#include "platform/tasks/logging/log_message.h"

namespace content {

std::unique_ptr<InternalPage> InternalPage::CreateForPage(Page* page, const std::string& url) {
  // A page elsewhere whose host has an internal page's name gets nothing of that page.
  if (!SchemeRegistry::Get().IsInternalScheme(tasks::Url::Parse(url).scheme())) return nullptr;
  auto internal_page = std::make_unique<InternalPage>(page);
  for (const InternalPageControllerFactory* factory :
       InternalPageControllerFactory::GetFactories()) {
    if (!factory->UsesInternalPage(page->browsing_context(), url)) continue;
    std::unique_ptr<InternalPageController> controller =
        factory->CreateController(internal_page.get(), url);
    if (!controller) continue;
    internal_page->set_controller(std::move(controller));
    return internal_page;
  }
  return nullptr;
}

InternalPage::InternalPage(Page* page, ScriptFunctionCall call_script)
    : page_(page), call_script_(std::move(call_script)) {}

// The controller goes before the handlers it added.
InternalPage::~InternalPage() { controller_.reset(); }

void InternalPage::set_controller(std::unique_ptr<InternalPageController> controller) {
  controller_ = std::move(controller);
}

void InternalPage::AddMessageHandler(std::unique_ptr<MessageHandler> handler) {
  handler->set_internal_page(this);
  MessageHandler* const added = handler.get();
  handlers_.push_back(std::move(handler));
  added->RegisterMessages();
}

void InternalPage::RegisterMessageCallback(std::string_view name, MessageCallback callback) {
  message_callbacks_[std::string(name)] = std::move(callback);
}

bool InternalPage::ProcessMessage(const std::string& name, const tasks::Value::List& arguments) {
  const auto found = message_callbacks_.find(name);
  if (found == message_callbacks_.end()) {
    TASKS_LOG(kWarning) << "the internal page sent the unknown message " << name;
    return false;
  }
  // A copy: the callback may register its own name again, replacing the entry while it runs.
  const MessageCallback callback = found->second;
  callback.Run(arguments);
  return true;
}

void InternalPage::CallScriptFunction(const std::string& function,
                                      const tasks::Value& argument) const {
  if (call_script_) call_script_.Run(function, argument);
}

}  // namespace content
