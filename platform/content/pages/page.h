// Page: a page shown by the content engine: its browsing context, its embedder's delegate, URL
// and title, the current entry of its history, its own accessibility mode flags and its main
// frame (not owned). Carries user data (a native window's relay, for example), which it
// destroys with itself after telling its observers that it goes. Its observers hear of its
// frames going and of its finished navigations from the page layer. The page layer may derive
// from it. Main (UI) thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/content/pages/navigation_entry.h"
#include "platform/content/pages/page_observer.h"
#include "platform/tasks/callbacks/user_data_host.h"
#include "platform/ui/base/observer_set.h"

namespace content {

class BrowsingContext;
class Frame;
class NavigationHandle;
class PageDelegate;

class Page : public tasks::UserDataHost {
 public:
  explicit Page(BrowsingContext* context = nullptr) : context_(context) {}
  virtual ~Page();

  [[nodiscard]] BrowsingContext* browsing_context() const { return context_; }
  [[nodiscard]] PageDelegate* delegate() const { return delegate_; }
  void set_delegate(PageDelegate* delegate) { delegate_ = delegate; }

  [[nodiscard]] const std::string& url() const { return url_; }
  void set_url(std::string url) { url_ = std::move(url); }
  [[nodiscard]] const std::u16string& title() const { return title_; }
  void set_title(std::u16string title) { title_ = std::move(title); }

  // Null before the first navigation.
  [[nodiscard]] const NavigationEntry* current_entry() const {
    return current_entry_ ? &*current_entry_ : nullptr;
  }
  void set_current_entry(NavigationEntry entry) { current_entry_ = std::move(entry); }

  [[nodiscard]] uint32_t accessibility_mode() const { return accessibility_mode_; }
  void set_accessibility_mode(uint32_t mode) { accessibility_mode_ = mode; }

  // Null while the page has none; cleared when that frame is reported deleted.
  [[nodiscard]] Frame* main_frame() const { return main_frame_; }
  void set_main_frame(Frame* frame) { main_frame_ = frame; }

  // An observer is listed once; it may be added and removed also while observers are told.
  void AddObserver(PageObserver* observer) { observers_.Add(observer); }
  void RemoveObserver(PageObserver* observer) { observers_.Remove(observer); }
  [[nodiscard]] bool HasObserver(const PageObserver* observer) const {
    return observers_.Has(observer);
  }

  // Called by the page layer just before `frame` of this page is destroyed.
  void NotifyFrameDeleted(Frame* frame);
  void NotifyNavigationFinished(NavigationHandle* navigation);

 private:
  BrowsingContext* const context_;
  PageDelegate* delegate_ = nullptr;
  std::string url_;
  std::u16string title_;
  std::optional<NavigationEntry> current_entry_;
  uint32_t accessibility_mode_ = 0;
  Frame* main_frame_ = nullptr;
  ui::ObserverSet<PageObserver> observers_;
};

}  // namespace content
