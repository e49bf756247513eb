#include "common/objects/page_object.h"

#include <map>

#include "common/objects/wrapper_object.h"

namespace host {

namespace {

const script::WrapperTypeInfo kTemplateKey{"Page"};

std::map<const content::Page*, PageObject*>& Objects() {
  static auto* const objects = new std::map<const content::Page*, PageObject*>();
  return *objects;
}

SuggestionHooks g_suggestion_hooks;

}  // namespace

PageObject::PageObject(content::Page* page) : page_(page) {
  Objects()[page] = this;
  if (page == nullptr) return;
  page->AddObserver(this);
  if (g_suggestion_hooks.create_for_page != nullptr) g_suggestion_hooks.create_for_page(page);
}

PageObject::~PageObject() {
  if (page_ != nullptr) {
    page_->RemoveObserver(this);
    Objects().erase(page_);
  }
  // Embedded pages may outlive the page that embeds them.
  for (const auto& [page, object] : Objects()) {
    if (object->embedder_ == this) object->embedder_ = nullptr;
  }
}

void PageObject::SetSuggestionHooks(SuggestionHooks hooks) { g_suggestion_hooks = hooks; }

PageObject* PageObject::FromHostObject(const content::Page* page) {
  const auto found = Objects().find(page);
  return found == Objects().end() ? nullptr : found->second;
}

v8::Local<v8::Object> PageObject::GetOrCreateWrapper(v8::Isolate* isolate, content::Page* page) {
  if (PageObject* object = FromHostObject(page)) return object->GetWrapper();
  const v8::Local<v8::Object> wrapper = NewWrapperObject(isolate, &kTemplateKey);
  if (wrapper.IsEmpty()) return {};
  (new PageObject(page))->InitWith(isolate, wrapper);
  return wrapper;
}

void PageObject::PageDestroyed() {
  // The popups go while the frames they belong to still exist.
  if (g_suggestion_hooks.hide_all != nullptr) g_suggestion_hooks.hide_all(page_);
  page_->RemoveObserver(this);
  Objects().erase(page_);
  page_ = nullptr;
}

ui::View* PageObject::GetOwnerWindowContentView() const {
  ui::WidgetDelegate* const window = owner_window_.get();
  return window == nullptr ? nullptr : window->GetContentsView();
}

}  // namespace host
