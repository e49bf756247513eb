#include "binding/property_name_cache.h"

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

struct Names {
  v8::Isolate* isolate = nullptr;
  std::unordered_map<std::string, v8::Eternal<v8::String>, TextHash, std::equal_to<>> strings;
};

}  // namespace

v8::Local<v8::String> PropertyNameCache::Get(v8::Isolate* isolate, std::string_view name) {
  // Eternal handles live as long as their isolate, so only a change of isolate drops them.
  thread_local Names names;
  if (names.isolate != isolate) {
    names.strings.clear();
    names.isolate = isolate;
  }
  if (const auto found = names.strings.find(name); found != names.strings.end())
    return found->second.Get(isolate);
  const v8::Local<v8::String> string = script::StringToPropertyName(isolate, name);
  if (!string.IsEmpty() && names.strings.size() < kCapacity)
    names.strings.emplace(std::string(name), v8::Eternal<v8::String>(isolate, string));
  return string;
}

}  // namespace host
