// Fetch: what a data source answers for a path, as a test reads it; nullopt when the path is
// not found there.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/content/pages/data_source.h"
#include "platform/tasks/callbacks/bind.h"

namespace host::testing {

inline std::optional<std::string> Fetch(const content::DataSource& source,
                                        const std::string& path) {
  std::optional<std::string> result;
  source.StartDataRequest(path, tasks::BindRunOnce(
                                    [](std::optional<std::string>* result,
                                       std::shared_ptr<const tasks::SharedBytes> bytes) {
                                      if (bytes) *result = std::string(bytes->view());
                                    },
                                    &result));
  return result;
}

}  // namespace host::testing
