// PageObject: the script class of pages, as far as the shared converters and the page's
// form-suggestion popups need it: one object per page, found from its page, made with its
// wrapper when first asked for. It knows the window that shows its page (weakly), the object of
// the page that embeds its page, and what kind of page it is. The popups are kept by native
// code above this layer, which installs the suggestion hooks once at start; the object makes
// its page's popup registry when it is made, and hides the page's popups when the page goes,
// while it is still whole. The wrapper owns the object; an object whose page went has no page
// and is found from none. Isolate's thread only.
#pragma once

#include <v8.h>

#include <cstdint>

#include "binding/wrappable_base.h"
#include "platform/content/pages/page.h"
#include "platform/content/pages/page_observer.h"
#include "platform/tasks/callbacks/weak_pointer.h"
#include "platform/ui/views/view.h"
#include "platform/ui/views/widget_delegate.h"

namespace host {

// The page kind of pages rendered offscreen.
inline constexpr int32_t kOffscreenPageKind = 5;

// What native code does for the form-suggestion popups of a page; a null entry does nothing.
struct SuggestionHooks {
  // Gives the page its popup registry, unless it has one.
  void (*create_for_page)(content::Page* page) = nullptr;
  // Hides every popup of the page, when it has a registry.
  void (*hide_all)(content::Page* page) = nullptr;
};

class PageObject final : public WrappableBase, private content::PageObserver {
 public:
  static constexpr WrappableClass kWrappableClass{"Page", nullptr};

  ~PageObject() override;

  // Process-wide; replaces the hooks given before. Main thread, before any page's object is
  // made.
  static void SetSuggestionHooks(SuggestionHooks hooks);

  // The object of `page`, or null when none was made or it is gone.
  [[nodiscard]] static PageObject* FromHostObject(const content::Page* page);
  // The wrapper of the page's object, made with the object when missing; empty when none can
  // be made.
  [[nodiscard]] static v8::Local<v8::Object> GetOrCreateWrapper(v8::Isolate* isolate,
                                                                content::Page* page);

  // Null once the page went.
  [[nodiscard]] content::Page* page() const { return page_; }

  // The window that shows the page; its contents view is the window's content view.
  void SetOwnerWindow(tasks::WeakPointer<ui::WidgetDelegate> window) {
    owner_window_ = std::move(window);
  }
  // Null when no window was set, the window is gone or it shows no view.
  [[nodiscard]] ui::View* GetOwnerWindowContentView() const;

  // The object of the page that embeds this one, or null. An embedder that goes clears it.
  [[nodiscard]] PageObject* embedder() const { return embedder_; }
  void set_embedder(PageObject* embedder) { embedder_ = embedder; }

  [[nodiscard]] int32_t page_kind() const { return page_kind_; }
  void set_page_kind(int32_t kind) { page_kind_ = kind; }
  [[nodiscard]] bool IsOffscreenPage() const { return page_kind_ == kOffscreenPageKind; }

  [[nodiscard]] const WrappableClass* GetWrappableClass() const override {
    return &kWrappableClass;
  }

 private:
  explicit PageObject(content::Page* page);

  // content::PageObserver:
  void PageDestroyed() override;

  content::Page* page_;
  tasks::WeakPointer<ui::WidgetDelegate> owner_window_;
  PageObject* embedder_ = nullptr;
  int32_t page_kind_ = 0;
};

}  // namespace host
