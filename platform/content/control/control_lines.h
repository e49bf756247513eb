// ControlLines: splits the bytes of a control channel into lines. A line ends at "\n" (a "\r"
// before it is dropped) and holds at most kMaxLineLength bytes; a longer one is discarded
// whole, up to and including its newline, so that no tail of it is ever read as a command.
// Not thread-safe; each channel owns one.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace content {

// The one command the control channels know.
inline constexpr std::string_view kQuitCommand = "quit";

class ControlLines {
 public:
  static constexpr std::size_t kMaxLineLength = 4096;

  // Runs `on_line` with each line that `bytes` completes, and with std::nullopt for each
  // discarded over-long line. Stops, returning false, as soon as `on_line` returns false.
  bool Feed(std::string_view bytes,
            const std::function<bool(std::optional<std::string_view>)>& on_line);

 private:
  std::string pending_;
  // Inside an over-long line: everything up to the next newline goes.
  bool discarding_ = false;
};

}  // namespace content
