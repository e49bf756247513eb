// SuggestionDriverInterface: what a web frame asks of the host about a form field's
// suggestions: show them in a popup under the field (the field's rectangle in the frame's
// view, the values and their labels) or hide them. Served by the frame's SuggestionDriver over
// an associated end of the frame's channel. Proxy encodes calls into messages, Stub decodes
// them; both run on the end's sequence (the main thread).
//
// Messages: a tasks::Pickle of the method number (0 show, 1 hide), then for show the rectangle
// and the two lists (see suggestion_message_coding.h).
#pragma once

#include <string>
#include <vector>

#include "platform/content/interfaces/connector.h"
#include "platform/content/pipes/pipe_message.h"
#include "platform/ui/geometry/rect_f.h"

namespace host {

class SuggestionDriverInterface {
 public:
  static constexpr char kName[] = "apphost.SuggestionDriver";

  class Proxy;
  struct Stub {
    // False for a message that is no call of this interface; nothing runs then.
    [[nodiscard]] static bool Accept(SuggestionDriverInterface* implementation,
                                     content::PipeMessage* message);
  };

  virtual ~SuggestionDriverInterface() = default;

  virtual void ShowSuggestions(const ui::RectF& bounds, const std::vector<std::u16string>& values,
                               const std::vector<std::u16string>& labels) = 0;
  virtual void HideSuggestions() = 0;
};

class SuggestionDriverInterface::Proxy final : public SuggestionDriverInterface {
 public:
  explicit Proxy(content::Connector* connector) : connector_(connector) {}

  // A call too large to encode is not sent.
  void ShowSuggestions(const ui::RectF& bounds, const std::vector<std::u16string>& values,
                       const std::vector<std::u16string>& labels) override;
  void HideSuggestions() override;

 private:
  content::Connector* const connector_;
};

}  // namespace host
