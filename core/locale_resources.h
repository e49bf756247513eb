// The locale the host's resources are loaded for, and the loading. Main thread, at start-up,
// before the threads that read resources start.
#pragma once

#include <string>

#include "platform/tasks/files/file_path.h"

namespace host {

inline constexpr char kLocaleSwitch[] = "locale";
// Beside the executable: the folder of the locale packs and the data pack.
inline constexpr char kLocalesFolderName[] = "locales";
inline constexpr char kDataPackFileName[] = "resources.pak";

// Loads into the shared resource bundle the locale pack for `requested` (a BCP 47 tag such as
// "de-DE"; empty: the one the environment's LC_ALL, LC_MESSAGES or LANG names, else "en-US"),
// falling back to its language's pack and then to en-US's, and adds the data pack. Returns
// the locale whose pack was loaded; when there was none, the locale asked for.
[[nodiscard]] std::string LoadLocaleResources(const std::string& requested);
// The same with the packs in `directory` instead of beside the executable.
[[nodiscard]] std::string LoadLocaleResources(const std::string& requested,
                                              const tasks::FilePath& directory);

}  // namespace host
