// SuggestionDriver: the host's side of one frame's suggestion-driver interface. It serves the
// frame's show and hide requests over the associated end the frame bound, and owns the frame's
// SuggestionPopup, which it places in the window that shows the frame's page.
//
// Owned by the SuggestionDriverRegistry of the frame's page, from the frame's first binding
// of the interface until the frame goes (or the page); the frame outlives it. Destruction
// closes the end first, then hides and destroys the popup. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "native/suggestion_driver_interface.h"
#include "native/suggestion_popup.h"
#include "platform/content/interfaces/associated_receiver.h"
#include "platform/content/pages/frame.h"
#include "platform/content/pipes/message_pipe_handle.h"

namespace host {

class SuggestionDriver final : public SuggestionDriverInterface {
 public:
  // Serves the interface on `receiver`, the frame's end of it, on the current thread.
  SuggestionDriver(content::Frame* frame, content::MessagePipeHandle receiver);
  SuggestionDriver(const SuggestionDriver&) = delete;
  SuggestionDriver& operator=(const SuggestionDriver&) = delete;
  ~SuggestionDriver() override;

  [[nodiscard]] content::Frame* frame() const { return frame_; }
  [[nodiscard]] SuggestionPopup& popup() { return *popup_; }
  [[nodiscard]] bool is_bound() const { return receiver_.is_bound(); }

  // SuggestionDriverInterface. Nothing is shown for a page without its page object or
  // whose window is gone; the popup shown before stays as it was.
  void ShowSuggestions(const ui::RectF& bounds, const std::vector<std::u16string>& values,
                       const std::vector<std::u16string>& labels) override;
  void HideSuggestions() override;

 private:
  content::Frame* const frame_;
  const std::unique_ptr<SuggestionPopup> popup_;
  content::AssociatedReceiver<SuggestionDriverInterface> receiver_;
};

}  // namespace host
