// ValidateIntegrity: checks bytes against their expected SHA-256. A mismatch, or an algorithm
// other than SHA-256, ends the process with a fatal diagnostic: code whose files were altered
// must not run. Any thread.
#pragma once

#include <cstddef>

#include "common/archive/archive_integrity.h"

namespace host {

// Returns only when the data matches.
void ValidateIntegrity(const char* data, size_t size, const ArchiveIntegrity& integrity);

}  // namespace host
