#include "core/path_lookup.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

#include "core/version_resource.h"
#include "platform/tasks/strings/command_line.h"

namespace host {
namespace {

// The account's home in the user database, for a process started without HOME.
std::optional<std::filesystem::path> AccountHome() {
  const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 1024);
  passwd entry{};
  passwd* found = nullptr;
  int error;
  while ((error = ::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found)) ==
             ERANGE &&
         buffer.size() < (1u << 20)) {
    buffer.resize(buffer.size() * 2);
  }
  if (error != 0 || found == nullptr || found->pw_dir == nullptr || found->pw_dir[0] != '/') {
    return std::nullopt;
  }
  return std::filesystem::path(found->pw_dir);
}

std::optional<std::filesystem::path> ConfigHome() {
  const char* const config_home = std::getenv("XDG_CONFIG_HOME");
  if (config_home != nullptr && config_home[0] == '/') return std::filesystem::path(config_home);
  const char* const home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::filesystem::path(home) / ".config";
  if (std::optional<std::filesystem::path> account_home = AccountHome()) {
    return *account_home / ".config";
  }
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
