// Finds the main script of an application given on the command line: a .js file,
// or a directory whose package.json "main" names it (index.js when absent).
#pragma once

#include <string>
#include <variant>

#include "platform/tasks/files/file_path.h"

namespace host {

struct AppPathError {
  std::string message;
};

[[nodiscard]] std::variant<tasks::FilePath, AppPathError> ResolveAppMainScript(
    const std::string& app);

}  // namespace host
