// Page: a page shown by the content engine, as far as the host names it. Implemented by the
// page layer; main thread.
#pragma once

namespace content {

class Page {
 public:
  virtual ~Page() = default;
};

}  // namespace content
