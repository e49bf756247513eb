// MainDelegate: the host's hooks into ContentMain. Owned by the caller of ContentMain, which
// keeps it alive until ContentMain returns; called on the main thread.
#pragma once

#include <memory>

#include "platform/content/main/main_parameters.h"
#include "platform/content/main/main_parts.h"

namespace content {

class MainDelegate {
 public:
  MainDelegate() = default;
  MainDelegate(const MainDelegate&) = delete;
  MainDelegate& operator=(const MainDelegate&) = delete;
  virtual ~MainDelegate() = default;

  // Makes the object that receives the main-process stages.
  virtual void ApplicationServicesFactory(std::unique_ptr<MainParts>* owner,
                                          const MainParameters& parameters) = 0;
};

}  // namespace content
