// LoaderRead: reads one file URL through the archive loader into a pipe consumer, as a client
// does, and times it: from the request to the last byte and the completion status. The
// consumer copies the body into a buffer the caller keeps from run to run; a buffer smaller
// than the body is reused from its start, as a streaming client reuses its buffer. Runs on the
// calling thread, which must not have a message loop of its own; the loader runs on the
// thread pool.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace bench {

class LoaderRead {
 public:
  // Seconds taken, or none when the load failed or its length was not `expected_size`.
  [[nodiscard]] static std::optional<double> Time(const std::string& url, size_t expected_size,
                                                  std::string* buffer);
};

}  // namespace bench
