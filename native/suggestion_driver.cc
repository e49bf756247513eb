#include "native/suggestion_driver.h"

#include <v8.h>

#include <utility>

#include "common/objects/page_object.h"
#include "core/script_environment.h"
#include "platform/content/pages/page.h"
#include "platform/content/pages/render_view_host.h"
#include "platform/tasks/loop/current_thread.h"
#include "platform/ui/geometry/geometry_operations.h"

namespace host {

namespace {

// The origin of the view of the page's main frame; the screen's origin when there is none.
ui::Point MainFrameViewOrigin(const content::Page* page) {
  const content::Frame* const main_frame = page != nullptr ? page->main_frame() : nullptr;
  const content::RenderViewHost* const render_view_host =
      main_frame != nullptr ? main_frame->GetRenderViewHost() : nullptr;
  return render_view_host != nullptr ? render_view_host->GetViewBounds().origin() : ui::Point{};
}

}  // namespace

SuggestionDriver::SuggestionDriver(content::Frame* frame, content::MessagePipeHandle receiver)
    : frame_(frame), popup_(std::make_unique<SuggestionPopup>()), receiver_(this) {
  // Binding comes last, when popup_ already exists, because a served call uses it without a test.
  receiver_.Bind(std::move(receiver), tasks::CurrentThread::GetTaskPoster());
}

SuggestionDriver::~SuggestionDriver() { receiver_.reset(); }

void SuggestionDriver::ShowSuggestions(const ui::RectF& bounds,
                                       const std::vector<std::u16string>& values,
                                       const std::vector<std::u16string>& labels) {
  const v8::HandleScope handle_scope(ScriptEnvironment::GetIsolate());
  content::Page* const page = frame_->GetPage();
  PageObject* const page_object = PageObject::FromHostObject(page);
  if (page_object == nullptr) return;
  ui::View* const content_view = page_object->GetOwnerWindowContentView();
  if (content_view == nullptr) return;

  PageObject* embedder = page_object->embedder();
  // An embedder whose page went first embeds nothing any more.
  if (embedder != nullptr && embedder->page() == nullptr) embedder = nullptr;
  const PageRendering rendering =
      page_object->IsOffscreenPage() || (embedder != nullptr && embedder->IsOffscreenPage())
          ? PageRendering::kOffscreen
          : PageRendering::kOnScreen;
  ui::RectF element = bounds;
  content::Frame* embedder_frame = nullptr;
  if (embedder != nullptr) {
    const ui::Point own = MainFrameViewOrigin(page);
    const ui::Point embedding = MainFrameViewOrigin(embedder->page());
    element.x += static_cast<float>(ui::ClampedSubtract(own.x, embedding.x));
    element.y += static_cast<float>(ui::ClampedSubtract(own.y, embedding.y));
    embedder_frame = embedder->page()->main_frame();
  }
  popup_->ShowAt(frame_, embedder_frame, rendering, content_view, element);
  popup_->SetSuggestions(values, labels);
}

void SuggestionDriver::HideSuggestions() { popup_->TeardownNativeView(); }

}  // namespace host
