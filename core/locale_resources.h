// The locale the host's resources are loaded for. Main thread, at start-up.
#pragma once

#include <string>

namespace host {

inline constexpr char kLocaleSwitch[] = "locale";

// Loads the resources for `requested` (a BCP 47 tag such as "de-DE"; empty: the one the
// environment's LC_ALL, LC_MESSAGES or LANG names, else "en-US") and returns the locale
// actually loaded.
[[nodiscard]] std::string LoadLocaleResources(const std::string& requested);

}  // namespace host
