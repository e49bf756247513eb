#include "core/path_lookup.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/version_resource.h"
#include "platform/tasks/files/file_system.h"
#include "platform/tasks/strings/command_line.h"

namespace host {
namespace {

// The account's home in the user database, for a process started without HOME.
std::optional<tasks::FilePath> AccountHome() {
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
  return tasks::FilePath(found->pw_dir);
}

std::optional<tasks::FilePath> ConfigHome() {
  const char* const config_home = std::getenv("XDG_CONFIG_HOME");
  if (config_home != nullptr && config_home[0] == '/') return tasks::FilePath(config_home);
  const char* const home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return tasks::FilePath(home).Append(".config");
  if (std::optional<tasks::FilePath> account_home = AccountHome()) {
    return account_home->Append(".config");
  }
  return std::nullopt;
}

}  // namespace

std::optional<tasks::FilePath> LookUpPath(int key) {
  if (key != kUserDataDirectoryKey) return std::nullopt;
  const std::string forced =
      tasks::CommandLine::ForCurrentProcess().GetSwitchValue(kUserDataDirectorySwitch);
  if (!forced.empty()) return tasks::JoinToCurrentDirectory(tasks::FilePath(forced));
  const std::optional<tasks::FilePath> config_home = ConfigHome();
  if (!config_home) return std::nullopt;
  std::string product;
  ReadVersionResourceName(product);
  return config_home->Append(product);
}

}  // namespace host
