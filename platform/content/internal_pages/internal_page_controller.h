// InternalPageController: base of the controller of one internal page, made by an
// InternalPageControllerFactory for the page's InternalPage, which owns it. UI thread only.
#pragma once

namespace content {

class InternalPage;

class InternalPageController {
 public:
  explicit InternalPageController(InternalPage* internal_page) : internal_page_(internal_page) {}
  InternalPageController(const InternalPageController&) = delete;
  InternalPageController& operator=(const InternalPageController&) = delete;
  virtual ~InternalPageController() = default;

  [[nodiscard]] InternalPage* internal_page() const { return internal_page_; }

 private:
  InternalPage* const internal_page_;
};

}  // namespace content
