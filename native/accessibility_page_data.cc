#include "native/accessibility_page_data.h"

#include "core/window_list.h"
#include "native/accessibility_page_texts.h"
#include "native/native_window.h"
#include "platform/content/internal_pages/accessibility_state.h"
#include "platform/content/pages/page.h"
#include "platform/content/pages/page_delegate.h"
#include "platform/content/pages/page_view_host.h"
#include "platform/content/pages/render_process.h"
#include "platform/content/pages/widget_host.h"
#include "platform/tasks/formats/json_writer.h"
#include "platform/tasks/formats/url.h"
#include "platform/tasks/logging/log_message.h"
#include "platform/tasks/strings/utf_conversion.h"

namespace host {
namespace {

namespace page = accessibility_page;
using content::AccessibilityState;
using tasks::Value;

// An unusable feature reads "disabled" whatever its bit says. Otherwise the bit decides: with mode
// 5, flag 4 gives "on" and flag 2 gives "off".
const char* FlagText(bool usable, uint32_t mode, uint32_t flag) {
  if (!usable) return page::kDisabledText;
  return (mode & flag) != 0 ? page::kOnText : page::kOffText;
}

// Starts from all widget hosts and drops those that do not stand for a visible kind of page of
// `context`. The order of the checks matters, since each pointer is tested before the next check
// reads through it.
Value::List DescribePages(const content::BrowsingContext* context, bool available,
                          bool page_trees) {
  Value::List pages;
  for (const content::WidgetHost* host : content::WidgetHost::All()) {
    const content::RenderProcess* const process = host->process();
    // A process that is not yet initialized or has died has no page worth listing.
    if (process == nullptr || !process->IsInitializedAndNotDead()) continue;
    const content::PageViewHost* const view = host->view();
    if (view == nullptr || view->page() == nullptr) continue;
    const content::Page* const page_object = view->page();
    // A page without a delegate cannot be asked whether it is a background page, so it is left out
    // as well.
    if (page_object->delegate() == nullptr ||
        page_object->delegate()->IsBackgroundPage(page_object)) {
      continue;
    }
    // The walk above covers the widget hosts of other browsing contexts too; their pages stop
    // here.
    if (view->process()->browsing_context() != context) continue;

    std::string title;
    // The result is ignored on purpose: a title that does not convert must not drop the page from
    // the list.
    static_cast<void>(tasks::Utf16ToUtf8(page_object->title(), &title));
    std::string icon;
    // The icon text stays empty when there is no current entry, no valid icon or an empty image;
    // the page is listed all the same.
    if (const content::NavigationEntry* entry = page_object->current_entry();
        entry != nullptr && entry->icon.valid) {
      const content::IconImage image = entry->icon.image;
      if (!image.IsEmpty()) icon = tasks::Url::Parse(image.ToDataUrl()).spec();
    }
    Value::Dictionary descriptor;
    descriptor.Set(page::kProcessIdKey, Value(view->process()->id()));
    descriptor.Set(page::kViewIdKey, Value(view->id()));
    descriptor.Set(page::kUrlKey, Value(page_object->url()));
    descriptor.Set(page::kTitleKey, Value(title));
    descriptor.Set(page::kSystemProcessKey,
                   Value(content::GetProcessIdOfHandle(content::kNullProcessHandle)));
    descriptor.Set(page::kIconKey, Value(icon));
    // This is the page's own mode, while the tree flags below are the global ones passed in and so
    // equal in all records.
    descriptor.Set(page::kPageModeKey, Value(static_cast<int>(page_object->accessibility_mode())));
    descriptor.Set(page::kTypeKey, Value(page::kPageType));
    descriptor.Set(page::kNativeTreesKey, Value(available));
    descriptor.Set(page::kPageTreesKey, Value(page_trees));
    descriptor.Set(page::kUnsupportedKey, Value(page_trees));
    pages.Append(Value(std::move(descriptor)));
  }
  return pages;
}

}  // namespace

bool IsPageDataPath(const std::string& path) { return path == page::kPageDataPath; }

void ServePageData(content::BrowsingContext* context, const std::string& /*path*/,
                   content::DataCallback callback) {
  const AccessibilityState& state = AccessibilityState::Get();
  const uint32_t mode = state.mode_flags();
  const bool available = state.is_available();
  // Text runs, reader detection and markup depend on page trees and take this as their `usable`.
  // If accessibility is available but just the text run bit is set, page trees read "off" and text
  // runs "disabled".
  const bool page_trees = available && (mode & AccessibilityState::kPageTrees) != 0;

  Value::Dictionary data;
  data.Set(page::kNativeTreesKey,
           Value(FlagText(available, mode, AccessibilityState::kNativeTrees)));
  data.Set(page::kPageTreesKey, Value(FlagText(available, mode, AccessibilityState::kPageTrees)));
  data.Set(page::kTextRunsKey, Value(FlagText(page_trees, mode, AccessibilityState::kTextRuns)));
  data.Set(page::kReaderDetectionKey,
           Value(FlagText(page_trees, mode, AccessibilityState::kReaderDetection)));
  data.Set(page::kMarkupKey, Value(FlagText(page_trees, mode, AccessibilityState::kMarkup)));
  data.Set(page::kUnsupportedKey, Value(page::kDisabledText));
  // Image labels do not depend on availability: `usable` is fixed to true, so the text is "on" or
  // "off".
  data.Set(page::kImageLabelsKey, Value(FlagText(true, mode, AccessibilityState::kImageLabels)));
  data.Set(page::kInternalKey, Value(page::kOnText));
  data.Set(page::kPagesKey, Value(DescribePages(context, available, page_trees)));

  Value::List windows;
  for (ListedWindow* listed : WindowList::GetWindows()) {
    // Listed windows that are not native windows give null and are passed over.
    if (const NativeWindow* window = NativeWindow::FromListedWindow(listed)) {
      windows.Append(Value(DescribeWindow(*window)));
    }
  }
  data.Set(page::kWindowsKey, Value(std::move(windows)));

  std::string json;
  // A failed write is logged and the callback still runs with what `json` then holds, so the
  // request does not stay unanswered.
  if (!tasks::WriteJson(Value(std::move(data)), &json, page::kJsonDepthLimit)) {
    TASKS_LOG(kError) << "the accessibility page data could not be written";
  }
  std::move(callback).Run(tasks::SharedBytes::TakeString(std::move(json)));
}

// The unsigned id is cast to int here, and RequestWindowTree compares with the same cast, so a
// number the script got from this record finds its window again.
Value::Dictionary DescribeWindow(const NativeWindow& window) {
  Value::Dictionary record;
  record.Set(page::kWindowNumberKey, Value(static_cast<int>(window.id())));
  record.Set(page::kTitleKey, Value(window.GetTitle()));
  record.Set(page::kTypeKey, Value(page::kWindowType));
  return record;
}

}  // namespace host
