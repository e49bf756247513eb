// The interface of libapphost-json.so, the module that holds the JSON parser (simdjson), which
// json_reader.cc opens on the first read so that a process that reads no JSON never maps the
// parser. The module parses a whole document, then walks it depth first and reports each value
// through the callbacks below; a callback returns false to stop the walk. A plain C interface:
// the module and the reader are built together, but share no C++ objects.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tasks::json_module {

struct Callbacks {
  // A container with `size` members begins; its members follow, then end_container.
  bool (*begin_object)(void* context, size_t size);
  bool (*begin_array)(void* context, size_t size);
  bool (*end_container)(void* context);
  // The key of the object member whose value comes next.
  bool (*key)(void* context, const char* data, size_t size);
  bool (*string)(void* context, const char* data, size_t size);
  bool (*int64)(void* context, int64_t value);
  bool (*uint64)(void* context, uint64_t value);
  bool (*number)(void* context, double value);
  bool (*boolean)(void* context, bool value);
  bool (*null)(void* context);
};

enum class Status : int {
  kOk = 0,
  // The text is no JSON document, or nests deeper than allowed: `error` says which.
  kParseError = 1,
  // A callback returned false.
  kStopped = 2,
  kOutOfMemory = 3,
};

// parse(json, size, max_depth, callbacks, context, error): `max_depth` counts nesting levels of
// containers as the parser does (the document's outermost value is level 1). `error` receives
// a constant text on kParseError, and is set to null otherwise.
using ParseFunction = Status (*)(const char* json, size_t size, size_t max_depth,
                                 const Callbacks* callbacks, void* context, const char** error);

inline constexpr char kLibraryName[] = "libapphost-json.so";
inline constexpr char kParseSymbol[] = "apphost_json_parse";

// Whether a parse error is the parser's depth limit (the reader words that one itself).
inline constexpr char kDepthError[] = "nesting too deep";

}  // namespace tasks::json_module
