// Times JSON.parse in the embedded runtime (libnode, never a node binary): starts one Node
// environment, parses the file's text `runs` times and reports the median, in seconds.
// Main thread; call once per process.
#pragma once

#include <optional>
#include <string>

namespace bench {

[[nodiscard]] std::optional<double> TimeEmbeddedJsonParse(const std::string& program,
                                                          const std::string& json_path, int runs);

}  // namespace bench
