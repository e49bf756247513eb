/*
 * Collects a line in pending_ across calls, so it may arrive in pieces, and drops it once it is
 * known to be too long.
 */
#include "platform/content/control/control_lines.h"

namespace content {

bool ControlLines::Feed(std::string_view bytes,
                        const std::function<bool(std::optional<std::string_view>)>& on_line) {
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    const std::string_view piece = bytes.substr(0, end);
    bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
    if (!discarding_ && pending_.size() + piece.size() > kMaxLineLength + 1) {
      // One byte over is allowed for a "\r" that ends the line.
      pending_.clear();
      discarding_ = true;
    }
    if (!discarding_) pending_.append(piece);
    if (end == std::string_view::npos) break;
    if (discarding_) {
      discarding_ = false;
      if (!on_line(std::nullopt)) return false;
      continue;
    }
    std::string line = std::move(pending_);
    pending_.clear();
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Exactly 4097 bytes pass the check above; if the last one was no "\r", the line is one byte
    // too long.
    if (line.size() > kMaxLineLength) {
      if (!on_line(std::nullopt)) return false;
      continue;
    }
    // Stopping here leaves the rest of bytes unread and pending_ empty.
    if (!on_line(std::string_view(line))) return false;
  }
  return true;
}

}  // namespace content
