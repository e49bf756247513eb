// PageViewHost: the view of a page inside one render process, numbered within that process.
// UI thread only.
#pragma once

#include <cstdint>

namespace content {

class Page;
class RenderProcess;

class PageViewHost {
 public:
  PageViewHost(RenderProcess* process, int32_t id, Page* page)
      : process_(process), id_(id), page_(page) {}

  [[nodiscard]] RenderProcess* process() const { return process_; }
  [[nodiscard]] int32_t id() const { return id_; }
  [[nodiscard]] Page* page() const { return page_; }

 private:
  RenderProcess* const process_;
  const int32_t id_;
  Page* const page_;
};

}  // namespace content
