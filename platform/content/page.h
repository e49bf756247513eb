// Page: a page shown by the content engine: its browsing context, its embedder's delegate, URL
// and title, the current entry of its history and its own accessibility mode flags. Carries
// user data (a native window's relay, for example). The page layer may derive from it. Main
// (UI) thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/content/navigation_entry.h"
#include "platform/tasks/user_data_host.h"

namespace content {

class BrowsingContext;
class PageDelegate;

class Page : public tasks::UserDataHost {
 public:
  explicit Page(BrowsingContext* context = nullptr) : context_(context) {}
  virtual ~Page() = default;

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

 private:
  BrowsingContext* const context_;
  PageDelegate* delegate_ = nullptr;
  std::string url_;
  std::u16string title_;
  std::optional<NavigationEntry> current_entry_;
  uint32_t accessibility_mode_ = 0;
};

}  // namespace content
