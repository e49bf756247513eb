#include "platform/tasks/formats/json_reader.h"

#include <simdjson.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace tasks {

namespace {

// Parsers keep their buffers for reuse; a huge document's buffers are not kept past its parse.
constexpr size_t kRetainedCapacity = size_t{16} << 20;

struct Builder {
  size_t max_depth;
  const char* error = nullptr;

  std::optional<Value> Build(simdjson::dom::element element, size_t depth) {
    switch (element.type()) {
      case simdjson::dom::element_type::OBJECT:
        return BuildDictionary(simdjson::dom::object(element), depth + 1);
      case simdjson::dom::element_type::ARRAY:
        return BuildList(simdjson::dom::array(element), depth + 1);
      case simdjson::dom::element_type::STRING:
        return Value(std::string(std::string_view(element)));
      case simdjson::dom::element_type::INT64: {
        const int64_t number = int64_t(element);
        if (number >= std::numeric_limits<int>::min() &&
            number <= std::numeric_limits<int>::max()) {
          return Value(static_cast<int>(number));
        }
        return Value(static_cast<double>(number));
      }
      case simdjson::dom::element_type::UINT64:
        return Value(static_cast<double>(uint64_t(element)));
      case simdjson::dom::element_type::DOUBLE:
        return Value(double(element));
      case simdjson::dom::element_type::BOOL:
        return Value(bool(element));
      case simdjson::dom::element_type::NULL_VALUE:
        return Value();
    }
    error = "unknown element";
    return std::nullopt;
  }

  std::optional<Value> BuildDictionary(simdjson::dom::object object, size_t depth) {
    if (depth > max_depth) {
      error = "nesting too deep";
      return std::nullopt;
    }
    std::vector<Value::Dictionary::Entry> entries;
    entries.reserve(object.size());
    for (const simdjson::dom::key_value_pair field : object) {
      std::optional<Value> child = Build(field.value, depth);
      if (!child) {
        return std::nullopt;
      }
      entries.emplace_back(std::string(field.key), std::move(*child));
    }
    return Value(Value::Dictionary::FromEntries(std::move(entries)));
  }

  std::optional<Value> BuildList(simdjson::dom::array array, size_t depth) {
    if (depth > max_depth) {
      error = "nesting too deep";
      return std::nullopt;
    }
    Value::List list;
    list.Reserve(array.size());
    for (const simdjson::dom::element item : array) {
      std::optional<Value> child = Build(item, depth);
      if (!child) {
        return std::nullopt;
      }
      list.Append(std::move(*child));
    }
    return Value(std::move(list));
  }
};

}  // namespace

std::optional<Value> ReadJson(std::string_view json, size_t max_depth, std::string* error) {
  thread_local simdjson::dom::parser parser;
  // One level more than allowed, so that the depth failure is ours and reads the same whatever
  // the nesting; deeper input still stops in the parser without recursion.
  if (parser.max_depth() != max_depth + 1 &&
      parser.allocate(std::clamp<size_t>(json.size(), 64, kRetainedCapacity), max_depth + 1) !=
          simdjson::SUCCESS) {
    if (error) {
      *error = "out of memory";
    }
    return std::nullopt;
  }
  simdjson::dom::element root;
  const simdjson::error_code parse_error = parser.parse(json.data(), json.size()).get(root);
  std::optional<Value> result;
  Builder builder{max_depth};
  if (parse_error == simdjson::SUCCESS) {
    result = builder.Build(root, 0);
  }
  if (error) {
    if (parse_error != simdjson::SUCCESS) {
      *error = parse_error == simdjson::DEPTH_ERROR ? "nesting too deep"
                                                    : simdjson::error_message(parse_error);
    } else if (!result) {
      *error = builder.error;
    }
  }
  // A failed shrink leaves the parser with its large buffers, which still work.
  if (parser.capacity() > kRetainedCapacity &&
      parser.allocate(kRetainedCapacity, max_depth + 1) != simdjson::SUCCESS) {
    return result;
  }
  return result;
}

}  // namespace tasks
