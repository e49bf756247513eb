#include "core/path_lookup.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "core/version_resource.h"
#include "platform/tasks/command_line.h"

namespace host {
namespace {

std::optional<std::filesystem::path> ConfigHome() {
  const char* const config_home = std::getenv("XDG_CONFIG_HOME");
  if (config_home != nullptr && config_home[0] == '/') return std::filesystem::path(config_home);
  const char* const home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::filesystem::path(home) / ".config";
  return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> LookUpPath(int key) {
  if (key != kUserDataDirectoryKey) return std::nullopt;
  const std::string forced =
      tasks::CommandLine::ForCurrentProcess().GetSwitchValue(kUserDataDirectorySwitch);
  if (!forced.empty()) {
    std::error_code error;
    std::filesystem::path directory = std::filesystem::absolute(forced, error);
    if (error) return std::nullopt;
    return directory;
  }
  const std::optional<std::filesystem::path> config_home = ConfigHome();
  if (!config_home) return std::nullopt;
  std::string product;
  ReadVersionResourceName(product);
  return *config_home / product;
}

}  // namespace host
