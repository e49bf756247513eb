#include "platform/content/loading/header_list.h"

#include <algorithm>

#include "platform/tasks/strings/ascii_case.h"

namespace content {

void HeaderList::SetHeader(std::string_view name, std::string_view value) {
  RemoveHeader(name);
  entries_.emplace_back(name, value);
}

void HeaderList::RemoveHeader(std::string_view name) {
  std::erase_if(entries_, [name](const auto& entry) {
    return tasks::EqualsIgnoringAsciiCase(entry.first, name);
  });
}

std::optional<std::string> HeaderList::GetHeader(std::string_view name) const {
  const auto found = std::ranges::find_if(entries_, [name](const auto& entry) {
    return tasks::EqualsIgnoringAsciiCase(entry.first, name);
  });
  if (found == entries_.end()) return std::nullopt;
  return found->second;
}

}  // namespace content
