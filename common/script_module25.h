// ScriptModule25: the principal script class, as far as the shared converters need it: one
// object per page, found from its page, made with its wrapper when first asked for. The
// wrapper owns the object; the page must outlive it. Isolate's thread only.
#pragma once

#include <v8.h>

#include "binding/wrappable_base.h"
#include "platform/content/page.h"

namespace host {

class ScriptModule25 final : public WrappableBase {
 public:
  static constexpr WrappableClass kWrappableClass{"Principal", nullptr};

  ~ScriptModule25() override;

  // The object of `page`, or null when none was made or it is gone.
  [[nodiscard]] static ScriptModule25* FromHostObject(const content::Page* page);
  // The wrapper of the page's object, made with the object when missing; empty when none can
  // be made.
  [[nodiscard]] static v8::Local<v8::Object> GetOrCreateWrapper(v8::Isolate* isolate,
                                                                content::Page* page);

  [[nodiscard]] content::Page* page() const { return page_; }
  [[nodiscard]] const WrappableClass* GetWrappableClass() const override {
    return &kWrappableClass;
  }

 private:
  explicit ScriptModule25(content::Page* page);

  content::Page* const page_;
};

}  // namespace host
