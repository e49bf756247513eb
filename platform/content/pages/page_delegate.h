// PageDelegate: the embedder's side of a page. UI thread only.
#pragma once

namespace content {

class Page;

class PageDelegate {
 public:
  // True for a page that never shows on screen (a background page): lists of what the user
  // sees leave it out.
  [[nodiscard]] virtual bool IsBackgroundPage(const Page* page) const = 0;

 protected:
  virtual ~PageDelegate() = default;
};

}  // namespace content
