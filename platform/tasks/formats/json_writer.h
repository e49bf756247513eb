// JSON writing of a Value tree: compact text, dictionary keys in their (sorted) order. Texts
// that are not valid UTF-8 are written with U+FFFD in place of the bad bytes; doubles that are
// not finite are written as null. Any thread may call this.
#pragma once

#include <cstddef>
#include <string>

#include "platform/tasks/formats/json_reader.h"
#include "platform/tasks/formats/value.h"

namespace tasks {

// Replaces `out` with the JSON text; false (and `out` emptied) when containers nest deeper
// than `max_depth` levels.
[[nodiscard]] bool WriteJson(const Value& value, std::string* out,
                             size_t max_depth = kJsonMaxDepth);

}  // namespace tasks
