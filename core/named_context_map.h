// The process-wide map of named contexts, keyed by {name, in-memory flag} and ordered by
// name, then flag. Created empty on first use and never destroyed; main thread only. The
// default context has the empty name and the flag false.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "core/named_context.h"

namespace host {

using NamedContextKey = std::pair<std::string, bool>;
using NamedContextMapType = std::map<NamedContextKey, std::unique_ptr<NamedContext>>;

[[nodiscard]] NamedContextMapType& NamedContextMap();

// Shuts down the content engine's manager of every context that has one, in key order.
void ShutDownContextManagers();
// Destroys every context, the default one last (it is made first when it does not exist).
void DestroyNamedContexts();

}  // namespace host
