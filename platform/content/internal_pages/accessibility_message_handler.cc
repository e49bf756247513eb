/*
 * Applies the page's script messages to one page or to the process-wide AccessibilityState. The
 * handlers check the argument list before changing anything, and both mode handlers pass their
 * flag through ModeFlag, where 0 means refused. Pages are found by scanning the widget hosts, and
 * only the tree request sends an answer back to the script.
 */
#include "platform/content/internal_pages/accessibility_message_handler.h"

#include "platform/content/internal_pages/accessibility_state.h"
#include "platform/content/pages/page.h"
#include "platform/content/pages/page_view_host.h"
#include "platform/content/pages/render_process.h"
#include "platform/content/pages/widget_host.h"
#include "platform/tasks/strings/utf_conversion.h"

namespace content {
namespace {

// Bits 0 to 3, 4 and 7, together 159; a flag outside this mask is refused.
constexpr uint32_t kKnownModeFlags =
    AccessibilityState::kComplete | AccessibilityState::kMarkup | AccessibilityState::kImageLabels;

// A single known mode flag, or 0.
uint32_t ModeFlag(const tasks::Value& value) {
  const std::optional<int> flag = value.GetIfInt();
  if (!flag || *flag <= 0) return 0;
  const uint32_t bits = static_cast<uint32_t>(*flag);
  // Clearing the lowest set bit leaves 0 only for a single bit. 16 & 15 is 0 and 16 is known, so
  // it passes; 24 & 23 is 16, so two flags at once are refused; 32 is a single bit but not in the
  // mask. kComplete itself, 15, is refused as well.
  if ((bits & (bits - 1)) != 0 || (bits & kKnownModeFlags) == 0) return 0;
  return bits;
}

}  // namespace

Page* AccessibilityMessageHandler::FindPage(int process_id, int view_id) {
  for (const WidgetHost* host : WidgetHost::All()) {
    const PageViewHost* const view = host->view();
    // Both ids must match on the same view; hosts without a view are skipped before their ids are
    // read.
    if (view == nullptr || view->process()->id() != process_id || view->id() != view_id) continue;
    return view->page();
  }
  return nullptr;
}

void AccessibilityMessageHandler::HandleSwitchPageMode(const tasks::Value::List& arguments) {
  if (arguments.size() < 3 || !arguments[0].is_int() || !arguments[1].is_int()) return;
  const uint32_t flag = ModeFlag(arguments[2]);
  Page* const page = FindPage(*arguments[0].GetIfInt(), *arguments[1].GetIfInt());
  if (flag == 0 || page == nullptr || !AccessibilityState::Get().is_available()) return;
  // Exclusive or flips just this flag: mode 3 with flag 2 becomes 1, and the same message again
  // restores 3.
  page->set_accessibility_mode(page->accessibility_mode() ^ flag);
}

void AccessibilityMessageHandler::HandleSetGlobalMode(const tasks::Value::List& arguments) {
  if (arguments.size() < 2 || !arguments[1].is_bool()) return;
  const uint32_t flag = ModeFlag(arguments[0]);
  if (flag == 0) return;
  AccessibilityState& state = AccessibilityState::Get();
  if (*arguments[1].GetIfBool()) {
    state.AddModeFlags(flag);
  } else {
    state.RemoveModeFlags(flag);
  }
}

void AccessibilityMessageHandler::HandleRequestPageTree(const tasks::Value::List& arguments) {
  const tasks::Value::Dictionary* const request =
      arguments.empty() ? nullptr : arguments[0].GetIfDictionary();
  if (request == nullptr) return;
  const std::optional<int> process_id = request->FindInt("processId");
  const std::optional<int> view_id = request->FindInt("viewId");
  if (!process_id || !view_id) return;
  tasks::Value::Dictionary reply;
  // The ids are echoed in both outcomes, so the script can tell which page an error or a tree
  // belongs to.
  reply.Set("processId", tasks::Value(*process_id));
  reply.Set("viewId", tasks::Value(*view_id));
  const Page* const page = FindPage(*process_id, *view_id);
  if (page == nullptr) {
    reply.Set("error", tasks::Value("No page has this process and view"));
  } else {
    // The engine keeps no tree of a page's content of its own; the page's root stands for it.
    std::string title;
    // The result is ignored on purpose: a title that does not convert still yields a reply, with
    // whatever text was produced.
    static_cast<void>(tasks::Utf16ToUtf8(page->title(), &title));
    reply.Set("tree", tasks::Value("role=document,name=" + title + ",url=" + page->url() + "\n"));
  }
  // Success and failure share one script function, which tells them apart by the key present,
  // "tree" or "error".
  CallScriptFunction(kPageTreeFunction, tasks::Value(std::move(reply)));
}

void AccessibilityMessageHandler::HandleSwitchEventLogging(const tasks::Value::List& arguments) {
  if (arguments.empty() || !arguments[0].is_bool()) return;
  AccessibilityState::Get().set_logs_events(*arguments[0].GetIfBool());
}

}  // namespace content
