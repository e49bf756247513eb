// Directories the host looks up by platform path key. The user-data directory (key 1002) is
// the product's folder under the XDG config home ($XDG_CONFIG_HOME, else ~/.config, where ~ is
// $HOME or else the account's home in the user database); the
// switch --user-data-dir=<path> replaces it (tests use it). Any thread; the command line must
// be set up first.
#pragma once

#include <optional>

#include "platform/tasks/files/file_path.h"

namespace host {

inline constexpr int kUserDataDirectoryKey = 1002;
inline constexpr char kUserDataDirectorySwitch[] = "user-data-dir";

// Empty for an unknown key, or when the environment gives no home to put it in.
[[nodiscard]] std::optional<tasks::FilePath> LookUpPath(int key);

}  // namespace host
