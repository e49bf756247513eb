// libapphost-json.so: the JSON parser behind tasks::ReadJson (see json_parse_module.h). Each
// thread keeps one parser and its buffers for the next document; a huge document's buffers are
// not kept past its parse.
#include "platform/tasks/formats/json_parse_module.h"

#include <simdjson.h>

#include <algorithm>
#include <tuple>

namespace {

using tasks::json_module::Callbacks;
using tasks::json_module::Status;

// The largest parser capacity, in bytes, that a thread keeps between documents: 16 << 20 =
// 16,777,216.
constexpr size_t kRetainedCapacity = size_t{16} << 20;

// Replays a parsed document depth first as callback events; end_container closes objects and
// arrays alike. The first callback to return false ends the walk, and containers still open then
// get no end_container.
struct Walk {
  const Callbacks& callbacks;
  void* context;

  bool Element(simdjson::dom::element element) const {
    switch (element.type()) {
      case simdjson::dom::element_type::OBJECT: {
        const simdjson::dom::object object(element);
        // The count includes repeated keys, and simdjson caps it at 0xFFFFFF, so it need not equal
        // the number of distinct fields.
        if (!callbacks.begin_object(context, object.size())) return false;
        for (const simdjson::dom::key_value_pair field : object) {
          if (!callbacks.key(context, field.key.data(), field.key.size()) ||
              !Element(field.value)) {
            return false;
          }
        }
        return callbacks.end_container(context);
      }
      case simdjson::dom::element_type::ARRAY: {
        const simdjson::dom::array array(element);
        if (!callbacks.begin_array(context, array.size())) return false;
        for (const simdjson::dom::element item : array) {
          if (!Element(item)) return false;
        }
        return callbacks.end_container(context);
      }
      case simdjson::dom::element_type::STRING: {
        const std::string_view text(element);
        return callbacks.string(context, text.data(), text.size());
      }
      case simdjson::dom::element_type::INT64:
        return callbacks.int64(context, int64_t(element));
      // simdjson reports an integer as UINT64 only when it is too large for int64_t, such as
      // 9223372036854775808.
      case simdjson::dom::element_type::UINT64:
        return callbacks.uint64(context, uint64_t(element));
      case simdjson::dom::element_type::DOUBLE:
        return callbacks.number(context, double(element));
      case simdjson::dom::element_type::BOOL:
        return callbacks.boolean(context, bool(element));
      case simdjson::dom::element_type::NULL_VALUE:
        return callbacks.null(context);
    }
    return false;
  }
};

}  // namespace

// The whole text is parsed before the walk starts, so a parse error reaches no callback, whereas
// kStopped can follow events already delivered. `*error` is set only with kParseError.
extern "C" __attribute__((visibility("default"))) Status apphost_json_parse(
    const char* json, size_t size, size_t max_depth, const Callbacks* callbacks, void* context,
    const char** error) {
  // The parser owns the document being walked, so a callback must not call this function again on
  // the same thread.
  thread_local simdjson::dom::parser parser;
  *error = nullptr;
  // Allocates only when the depth limit changes. A 10-byte text asks for a capacity of 64; for one
  // above kRetainedCapacity, parse itself grows the buffers.
  if (parser.max_depth() != max_depth &&
      parser.allocate(std::clamp<size_t>(size, 64, kRetainedCapacity), max_depth) !=
          simdjson::SUCCESS) {
    return Status::kOutOfMemory;
  }
  simdjson::dom::element root;
  const simdjson::error_code parse_error = parser.parse(json, size).get(root);
  Status status = Status::kOk;
  if (parse_error != simdjson::SUCCESS) {
    status = Status::kParseError;
    *error = parse_error == simdjson::DEPTH_ERROR ? tasks::json_module::kDepthError
                                                  : simdjson::error_message(parse_error);
  } else if (!Walk{*callbacks, context}.Element(root)) {
    status = Status::kStopped;
  }
  // A failed shrink leaves the parser with its large buffers, which still work.
  if (parser.capacity() > kRetainedCapacity) {
    // Passing max_depth again keeps the parser's limit, so a next call with the same limit skips
    // the allocation above.
    std::ignore = parser.allocate(kRetainedCapacity, max_depth);
  }
  return status;
}
