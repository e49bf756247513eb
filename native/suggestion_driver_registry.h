// SuggestionDriverRegistry: the suggestion drivers of one page's frames. A frame gets its
// driver when it first binds the suggestion-driver interface and keeps it until the frame goes;
// a finished main-frame navigation that committed hides every popup of the page.
//
// User data of its page, which owns it (one at most); it observes that page and owns the
// drivers. The page object of the page makes it (through the hooks that
// InstallSuggestionHooks gives it) and asks it to hide the popups. Main thread only.
#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>

#include "native/suggestion_driver.h"
#include "platform/content/pages/frame.h"
#include "platform/content/pages/navigation_handle.h"
#include "platform/content/pages/page.h"
#include "platform/content/pages/page_observer.h"
#include "platform/content/pipes/message_pipe_handle.h"
#include "platform/tasks/callbacks/user_data.h"

namespace host {

class SuggestionDriverRegistry final : public content::PageObserver, public tasks::UserData {
 public:
  SuggestionDriverRegistry(const SuggestionDriverRegistry&) = delete;
  SuggestionDriverRegistry& operator=(const SuggestionDriverRegistry&) = delete;
  ~SuggestionDriverRegistry() override;

  // Attaches a registry to `page` unless it has one.
  static void CreateForPage(content::Page* page);
  // Null when the page has none.
  [[nodiscard]] static SuggestionDriverRegistry* FromPage(const content::Page* page);
  // Gives `frame` a driver served on `receiver`. Dropped (the end closes) when the frame's page
  // has no registry or the frame has its driver already.
  static void BindDriver(content::MessagePipeHandle receiver, content::Frame* frame);

  // Hides the popup of every driver.
  void HideAll();

  // Null when the frame has no driver.
  [[nodiscard]] SuggestionDriver* DriverFor(content::Frame* frame) const;
  [[nodiscard]] size_t driver_count() const { return drivers_.size(); }

  // content::PageObserver:
  void FrameDeleted(content::Frame* frame) override;
  void DidFinishNavigation(content::NavigationHandle* navigation) override;

 private:
  explicit SuggestionDriverRegistry(content::Page* page);

  content::Page* const page_;
  std::unordered_map<content::Frame*, std::unique_ptr<SuggestionDriver>> drivers_;
};

// Gives the script class of pages its hooks into the registries; once, at start.
void InstallSuggestionHooks();

}  // namespace host
