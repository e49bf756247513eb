#include "binding/property_name_cache.h"

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include "platform/script/string_conversion.h"

namespace host {

namespace {

struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const {
    return std::hash<std::string_view>()(text);
  }
};

using NameTable =
    std::unordered_map<std::string, v8::Eternal<v8::String>, TextHash, std::equal_to<>>;

// Most names come from the same constant texts call after call, so a small table keyed by the
// text's address answers first; its entries are checked against the kept text, since the
// address may hold another text by now.
struct RecentName {
  const char* data = nullptr;
  const NameTable::value_type* entry = nullptr;
};

constexpr std::size_t kRecentCount = 16;

struct Names {
  v8::Isolate* isolate = nullptr;
  NameTable strings;
  RecentName recent[kRecentCount];
};

std::size_t RecentSlot(const char* data) {
  return (reinterpret_cast<std::uintptr_t>(data) >> 3) % kRecentCount;
}

}  // namespace

v8::Local<v8::String> PropertyNameCache::Get(v8::Isolate* isolate, std::string_view name) {
  // Eternal handles live as long as their isolate, so only a change of isolate drops them.
  thread_local Names names;
  if (names.isolate != isolate) {
    for (RecentName& recent : names.recent) recent = RecentName();
    names.strings.clear();
    names.isolate = isolate;
  }
  RecentName& recent = names.recent[RecentSlot(name.data())];
  if (recent.entry != nullptr && recent.data == name.data() && recent.entry->first == name)
    return recent.entry->second.Get(isolate);
  if (const auto found = names.strings.find(name); found != names.strings.end()) {
    recent = {name.data(), &*found};
    return found->second.Get(isolate);
  }
  const v8::Local<v8::String> string = script::StringToPropertyName(isolate, name);
  if (!string.IsEmpty() && names.strings.size() < kCapacity) {
    const auto added =
        names.strings.emplace(std::string(name), v8::Eternal<v8::String>(isolate, string)).first;
    recent = {name.data(), &*added};
  }
  return string;
}

}  // namespace host
