/*
 * Stores headers as name and value pairs and compares names without regard to case. SetHeader
 * removes all entries of the name before it appends, so a replaced header moves to the end.
 */
#include "platform/content/header_list.h"

#include <algorithm>
#include <cctype>

namespace content {
namespace {

bool SameName(std::string_view a, std::string_view b) {
  return std::ranges::equal(
      a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

}  // namespace

void HeaderList::SetHeader(std::string_view name, std::string_view value) {
  RemoveHeader(name);
  entries_.emplace_back(name, value);
}

void HeaderList::RemoveHeader(std::string_view name) {
  std::erase_if(entries_, [name](const auto& entry) { return SameName(entry.first, name); });
}

std::optional<std::string> HeaderList::GetHeader(std::string_view name) const {
  const auto found = std::ranges::find_if(
      entries_, [name](const auto& entry) { return SameName(entry.first, name); });
  // An absent header gives nullopt, while one set to an empty value gives an empty string.
  if (found == entries_.end()) return std::nullopt;
  return found->second;
}

}  // namespace content
