// WidgetHost: a drawing surface of a render process, which may be the widget of a page's view
// (a popup has no view). Every live widget host is listed process-wide in order of creation.
// UI thread only.
#pragma once

#include <vector>

namespace content {

class PageViewHost;
class RenderProcess;

class WidgetHost {
 public:
  // `view` may be null.
  WidgetHost(RenderProcess* process, PageViewHost* view);
  WidgetHost(const WidgetHost&) = delete;
  WidgetHost& operator=(const WidgetHost&) = delete;
  ~WidgetHost();

  // A snapshot of the live widget hosts.
  [[nodiscard]] static std::vector<WidgetHost*> All();

  [[nodiscard]] RenderProcess* process() const { return process_; }
  [[nodiscard]] PageViewHost* view() const { return view_; }

 private:
  RenderProcess* const process_;
  PageViewHost* const view_;
};

}  // namespace content
