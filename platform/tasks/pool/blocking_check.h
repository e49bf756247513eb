// Whether the calling thread may block (wait on files, locks held for long, other threads).
// Blocking is allowed unless a ScopedDisallowBlocking is open on the thread and no
// ScopedAllowBlocking has been opened inside it. AssertBlockingAllowed stops the process with
// the caller's location when blocking is not allowed: code that blocks calls it first.
#pragma once

#include "platform/tasks/logging/source_location.h"

namespace tasks {

[[nodiscard]] bool IsBlockingAllowed();
void AssertBlockingAllowed(const SourceLocation& from = SourceLocation::Current());

namespace internal {

// Sets the calling thread's flag and returns the previous value; for the two scopes only.
bool SetBlockingDisallowed(bool disallowed);

}  // namespace internal

}  // namespace tasks
