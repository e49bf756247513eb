#include "native/accessibility_page_handler.h"

#include <string>
#include <vector>

#include "core/window_list.h"
#include "native/accessibility_page_data.h"
#include "native/accessibility_page_texts.h"
#include "native/accessibility_tree_dump.h"
#include "native/native_window.h"
#include "platform/content/internal_pages/internal_page.h"
#include "platform/tasks/callbacks/bind.h"
#include "platform/tasks/logging/log_message.h"
#include "platform/ui/views/accessibility_node.h"

namespace host {
namespace {

namespace page = accessibility_page;
using tasks::Value;

using Handler = void (content::AccessibilityMessageHandler::*)(const Value::List&);

// Null when the key is missing, is not a string or is too long: 4999 bytes pass, 5000 do not. An
// empty text passes, so a script that wants no filter of a kind must still send its key.
const std::string* FindShortText(const Value::Dictionary& request, const char* key) {
  const std::string* const text = request.FindString(key);
  return text != nullptr && text->size() < page::kRequestTextLimit ? text : nullptr;
}

}  // namespace

void AccessibilityPageHandler::RegisterMessages() {
  // The table holds pointers to members of the base class, so this class's own method has to be
  // cast to that type. Calling through it is valid because the object bound below is an
  // AccessibilityPageHandler.
  const struct {
    const char* name;
    Handler handler;
  } messages[] = {
      {page::kSwitchPageModeMessage, &AccessibilityMessageHandler::HandleSwitchPageMode},
      {page::kSetGlobalModeMessage, &AccessibilityMessageHandler::HandleSetGlobalMode},
      {page::kRequestPageTreeMessage, &AccessibilityMessageHandler::HandleRequestPageTree},
      {page::kRequestWindowTreeMessage,
       static_cast<Handler>(&AccessibilityPageHandler::RequestWindowTree)},
      {page::kSwitchEventLoggingMessage, &AccessibilityMessageHandler::HandleSwitchEventLogging},
  };
  // The callbacks hold this handler as a plain pointer, so they must not run once it is destroyed.
  for (const auto& message : messages) {
    internal_page()->RegisterMessageCallback(
        message.name,
        tasks::BindRepeatable([](AccessibilityPageHandler* handler, Handler method,
                                 const Value::List& arguments) { (handler->*method)(arguments); },
                              this, message.handler));
  }
}

void AccessibilityPageHandler::RequestWindowTree(const Value::List& arguments) {
  // Stays null for an empty list or a first argument that is no dictionary. The reads below then
  // yield nothing, and one check rejects all malformed forms together.
  const Value::Dictionary* const request =
      arguments.empty() ? nullptr : arguments[0].GetIfDictionary();
  const std::optional<int> number =
      request != nullptr ? request->FindInt(page::kWindowNumberKey) : std::nullopt;
  const std::string* const type =
      request != nullptr ? FindShortText(*request, page::kRequestTypeKey) : nullptr;
  const std::string* const allow =
      request != nullptr ? FindShortText(*request, page::kAllowFilterKey) : nullptr;
  const std::string* const allow_non_empty =
      request != nullptr ? FindShortText(*request, page::kAllowNonEmptyFilterKey) : nullptr;
  const std::string* const deny =
      request != nullptr ? FindShortText(*request, page::kDenyFilterKey) : nullptr;
  // The type is compared with the two known requests before it becomes part of a script function's
  // name, so no other function can be named by a request.
  if (!number || type == nullptr ||
      (*type != page::kRefreshRequest && *type != page::kCopyRequest) || allow == nullptr ||
      allow_non_empty == nullptr || deny == nullptr) {
    TASKS_LOG(kWarning) << "ignoring a malformed window tree request of the accessibility page";
    return;
  }
  // For example, "copyText" is answered through "showTreeReply_copyText".
  const std::string reply_function = page::kReplyPrefix + *type;
  // Must come before the CallScriptFunction calls below; standing after the check, it is not
  // reached by a malformed request.
  AllowScriptCalls();

  // The order decides, because the last matching filter wins: deny patterns go in last and
  // overrule both kinds of allow pattern. With allow "*" and deny "name*", a piece "role=x" is
  // taken and "name=x" is not.
  std::vector<TreeFilter> filters;
  AddTreeFilters(&filters, *allow, 0);
  AddTreeFilters(&filters, *allow_non_empty, 1);
  AddTreeFilters(&filters, *deny, 2);

  for (ListedWindow* listed : WindowList::GetWindows()) {
    const NativeWindow* const window = NativeWindow::FromListedWindow(listed);
    if (window == nullptr || static_cast<int>(window->id()) != *number) continue;
    Value::Dictionary reply = DescribeWindow(*window);
    const ui::AccessibilityNode* const root =
        ui::AccessibilityNode::FromNativeWindow(window->GetNativeWindow());
    // A null root gives an empty text, so the reply is still sent.
    reply.Set(page::kTreeKey, Value(DumpTreeAsText(root, 0, filters)));
    CallScriptFunction(reply_function, Value(std::move(reply)));
    return;
  }
  // Reached when no listed native window has the number, for instance because it closed after the
  // page was loaded. The reply goes to the same script function, with an error in place of title
  // and tree.
  Value::Dictionary reply;
  reply.Set(page::kWindowNumberKey, Value(*number));
  reply.Set(page::kTypeKey, Value(page::kWindowType));
  reply.Set(page::kErrorKey, Value(page::kWindowNotFound));
  CallScriptFunction(reply_function, Value(std::move(reply)));
}

}  // namespace host
