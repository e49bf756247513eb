/*
 * Picks the cut on the raw bytes first and escapes afterwards, so the quoted result can be longer
 * than the limit.
 */
#include "platform/tasks/logging/quote_for_log.h"

#include <cstdio>

namespace tasks {

std::string QuoteForLog(std::string_view text) {
  size_t kept = text.size();
  // With a three-byte character at 199 to 201, text[200] is a continuation byte, so kept drops to
  // 199.
  if (kept > kMaxQuotedBytes) {
    kept = kMaxQuotedBytes;
    // Back up to the start of the sequence that the cut would split.
    while (kept > 0 && (static_cast<unsigned char>(text[kept]) & 0xC0) == 0x80) --kept;
  }
  std::string quoted = "\"";
  for (const char c : text.substr(0, kept)) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (byte < 0x20 || byte == 0x7F) {
      char escape[5];
      // A newline becomes \x0A, four characters that with the final null fill the buffer.
      std::snprintf(escape, sizeof escape, "\\x%02X", byte);
      quoted += escape;
    } else {
      quoted += c;
    }
  }
  quoted += '"';
  if (kept < text.size()) quoted += "... (" + std::to_string(text.size()) + " bytes)";
  return quoted;
}

}  // namespace tasks
