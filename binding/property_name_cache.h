// PropertyNameCache: internalised script strings for the fixed names that native code passes
// at every emit or call (event names, method names, keys of event objects), made once per
// isolate and kept for its life instead of looked up in the engine's string table each time.
// Holds at most kCapacity names per thread; past that a name is made afresh, as before, so that
// names built at run time cannot grow it without bound. Isolate's thread, inside a handle
// scope; a thread that moves to another isolate starts a new cache.
#pragma once

#include <v8.h>

#include <cstddef>
#include <string_view>

namespace host {

class PropertyNameCache {
 public:
  static constexpr std::size_t kCapacity = 256;

  [[nodiscard]] static v8::Local<v8::String> Get(v8::Isolate* isolate, std::string_view name);

  // The same for a constant name that every emit passes: kept on its own per thread, so that
  // it costs no table search. Empty when the engine makes no string.
  template <const char* kName>
  [[nodiscard]] static v8::Local<v8::String> Get(v8::Isolate* isolate) {
    struct Kept {
      v8::Isolate* isolate = nullptr;
      v8::Eternal<v8::String> name;
    };
    thread_local Kept kept;
    if (kept.isolate != isolate) [[unlikely]] {
      const v8::Local<v8::String> name = Get(isolate, kName);
      if (name.IsEmpty()) return name;
      kept = {isolate, v8::Eternal<v8::String>(isolate, name)};
    }
    return kept.name.Get(isolate);
  }
};

}  // namespace host
