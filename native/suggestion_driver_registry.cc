#include "native/suggestion_driver_registry.h"

#include <utility>

#include "common/objects/page_object.h"

namespace host {

namespace {

// Its address is the key of the registry among its page's user data.
constexpr char kUserDataKey = 0;

void HideAllOfPage(content::Page* page) {
  if (SuggestionDriverRegistry* const registry = SuggestionDriverRegistry::FromPage(page)) {
    registry->HideAll();
  }
}

}  // namespace

SuggestionDriverRegistry::SuggestionDriverRegistry(content::Page* page) : page_(page) {
  drivers_.max_load_factor(1.0f);
  page_->AddObserver(this);
}

SuggestionDriverRegistry::~SuggestionDriverRegistry() {
  // The page is still whole: it destroys its user data before anything else of it.
  drivers_.clear();
  page_->RemoveObserver(this);
}

void SuggestionDriverRegistry::CreateForPage(content::Page* page) {
  if (page == nullptr || FromPage(page) != nullptr) return;
  // The constructor is private, which rules out std::make_unique here.
  page->SetUserData(&kUserDataKey,
                    std::unique_ptr<SuggestionDriverRegistry>(new SuggestionDriverRegistry(page)));
}

SuggestionDriverRegistry* SuggestionDriverRegistry::FromPage(const content::Page* page) {
  return page != nullptr ? static_cast<SuggestionDriverRegistry*>(page->GetUserData(&kUserDataKey))
                         : nullptr;
}

void SuggestionDriverRegistry::BindDriver(content::MessagePipeHandle receiver,
                                          content::Frame* frame) {
  SuggestionDriverRegistry* const registry =
      frame != nullptr ? FromPage(frame->GetPage()) : nullptr;
  if (registry == nullptr) return;
  // A frame keeps the driver it bound first.
  auto [entry, inserted] = registry->drivers_.try_emplace(frame);
  if (!inserted) return;
  // try_emplace has left a null pointer under the frame. It must be filled before anyone walks the
  // map, since HideAll dereferences each driver without a test.
  entry->second = std::make_unique<SuggestionDriver>(frame, std::move(receiver));
}

void SuggestionDriverRegistry::HideAll() {
  for (auto& [frame, driver] : drivers_) driver->HideSuggestions();
}

SuggestionDriver* SuggestionDriverRegistry::DriverFor(content::Frame* frame) const {
  const auto found = drivers_.find(frame);
  return found != drivers_.end() ? found->second.get() : nullptr;
}

// Erasing destroys the driver and with it the popup; for a frame that never bound one it does
// nothing.
void SuggestionDriverRegistry::FrameDeleted(content::Frame* frame) { drivers_.erase(frame); }

void SuggestionDriverRegistry::DidFinishNavigation(content::NavigationHandle* navigation) {
  // A subframe's navigation, or one that did not commit, leaves the popups up.
  if (navigation->IsInMainFrame() && navigation->HasCommitted()) HideAll();
}

void InstallSuggestionHooks() {
  PageObject::SetSuggestionHooks(SuggestionHooks{
      .create_for_page = &SuggestionDriverRegistry::CreateForPage, .hide_all = &HideAllOfPage});
}

}  // namespace host
