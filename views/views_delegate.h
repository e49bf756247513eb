// ViewsDelegate: the views layer's delegate, one per process, made by the application at its
// toolkit stage and kept until the application goes; GetInstance finds it meanwhile. The
// application owns it. Main (user-interface) thread only.
#pragma once

namespace host {

class ViewsDelegate final {
 public:
  ViewsDelegate();
  ViewsDelegate(const ViewsDelegate&) = delete;
  ViewsDelegate& operator=(const ViewsDelegate&) = delete;
  ~ViewsDelegate();

  // Null when none exists.
  [[nodiscard]] static ViewsDelegate* GetInstance();
};

}  // namespace host
