// Strict JSON reading into a Value tree. The input must be one JSON value in UTF-8 with no
// comments and nothing but white space after it; containers may nest at most `max_depth`
// levels (the outermost container is level 1). Integers that fit 32 bits become kInteger,
// other numbers kDouble; numbers beyond a double's range are refused. Of repeated keys in an
// object the last one wins. Any thread may call these; each call is independent.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/tasks/formats/value.h"

namespace tasks {

inline constexpr size_t kJsonMaxDepth = 200;

// Returns the value, or nothing with a short reason in `error` (when given).
[[nodiscard]] std::optional<Value> ReadJson(std::string_view json, size_t max_depth = kJsonMaxDepth,
                                            std::string* error = nullptr);

}  // namespace tasks
