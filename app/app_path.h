// Finds the main script of an application given on the command line: a .js file,
// or a directory whose package.json "main" names it (index.js when absent).
#pragma once

#include <filesystem>
#include <string>
#include <variant>

namespace host {

struct AppPathError {
  std::string message;
};

[[nodiscard]] std::variant<std::filesystem::path, AppPathError> ResolveAppMainScript(
    const std::string& app);

}  // namespace host
