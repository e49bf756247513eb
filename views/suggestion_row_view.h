// SuggestionRowView: one line of the form-suggestion popup as a child view of the popup. It
// paints nothing (the popup draws its rows) and exists so that assistive technology sees each
// line as an option named by its value. Owned by its popup view; main (user-interface) thread.
#pragma once

#include <string>

#include "platform/ui/views/view.h"

namespace host {

class SuggestionRowView final : public ui::View {
 public:
  explicit SuggestionRowView(std::u16string value);

  [[nodiscard]] const std::u16string& value() const { return value_; }

  void GetAccessibleNodeData(ui::AXNodeData* data) override;

 private:
  std::u16string value_;
};

}  // namespace host
