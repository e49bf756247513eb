// SuggestionPopupController: what the form-suggestion popup view asks of the object that owns
// its lists and geometry (the popup's controller, which lives with the frame's driver). The
// view holds a plain pointer to it and forgets it on release; the controller outlives every
// call made through that pointer. Main (user-interface) thread only.
#pragma once

#include <string>

#include "platform/ui/geometry/rect.h"
#include "platform/ui/graphics/font_list.h"

namespace content {
class WidgetHost;
}

namespace host {

class SuggestionPopupController {
 public:
  [[nodiscard]] virtual int LineCount() const = 0;
  // `line` is below LineCount().
  [[nodiscard]] virtual std::u16string ValueAt(int line) const = 0;
  [[nodiscard]] virtual std::u16string LabelAt(int line) const = 0;
  [[nodiscard]] virtual const ui::FontList& ValueFont(int line) const = 0;
  [[nodiscard]] virtual const ui::FontList& LabelFont(int line) const = 0;
  [[nodiscard]] virtual int RowBackgroundColorId(int line) const = 0;
  [[nodiscard]] virtual ui::Rect RowBounds(int line) const = 0;
  // -1 when there are no lines.
  [[nodiscard]] virtual int LineAtY(int y) const = 0;
  // Screen coordinates.
  [[nodiscard]] virtual const ui::Rect& popup_bounds() const = 0;
  [[nodiscard]] virtual ui::Rect BoundsInParentView() const = 0;

  // Sends the value of `line` (below LineCount()) to the frame.
  virtual void AcceptLine(int line) = 0;
  // Hides the popup; releases the view.
  virtual void TeardownNativeView() = 0;
  // The view is going on its own: the controller must forget it without releasing it.
  virtual void ForgetView() = 0;

  // The widget host of the frame that asked for the popup, where the view's key-press
  // callback goes; null when the frame has none.
  [[nodiscard]] virtual content::WidgetHost* GetFrameWidgetHost() const = 0;

 protected:
  ~SuggestionPopupController() = default;
};

}  // namespace host
