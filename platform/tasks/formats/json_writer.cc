/*
 * Converts in two passes: ToJson recursively copies the Value tree into an nlohmann::json tree,
 * and WriteJson then serialises that copy. The nesting limit is checked during the first pass, so
 * a tree that is too deep yields no partial text.
 */
#include "platform/tasks/formats/json_writer.h"

#include <nlohmann/json.hpp>
#include <optional>

namespace tasks {

namespace {

// `depth` is the number of containers already open around `value`; the root gets 0, and scalars
// pass at any depth.
std::optional<nlohmann::json> ToJson(const Value& value, size_t depth, size_t max_depth) {
  switch (value.type()) {
    case Value::Type::kNone:
      return nlohmann::json();
    case Value::Type::kBoolean:
      return nlohmann::json(*value.GetIfBool());
    case Value::Type::kInteger:
      return nlohmann::json(*value.GetIfInt());
    case Value::Type::kDouble:
      return nlohmann::json(*value.GetIfDouble());
    case Value::Type::kString:
      return nlohmann::json(*value.GetIfString());
    case Value::Type::kDictionary: {
      // With a max_depth of 1, a dictionary at the root passes (0 + 1 > 1 is false) but one inside
      // it fails (1 + 1 > 1), and the nullopt then ends each enclosing call.
      if (depth + 1 > max_depth) {
        return std::nullopt;
      }
      nlohmann::json object = nlohmann::json::object();
      for (const auto& [key, child] : *value.GetIfDictionary()) {
        std::optional<nlohmann::json> converted = ToJson(child, depth + 1, max_depth);
        if (!converted) {
          return std::nullopt;
        }
        object.emplace(key, std::move(*converted));
      }
      return object;
    }
    case Value::Type::kList: {
      if (depth + 1 > max_depth) {
        return std::nullopt;
      }
      nlohmann::json array = nlohmann::json::array();
      for (const Value& child : *value.GetIfList()) {
        std::optional<nlohmann::json> converted = ToJson(child, depth + 1, max_depth);
        if (!converted) {
          return std::nullopt;
        }
        array.push_back(std::move(*converted));
      }
      return array;
    }
  }
  return std::nullopt;
}

}  // namespace

bool WriteJson(const Value& value, std::string* out, size_t max_depth) {
  out->clear();
  const std::optional<nlohmann::json> json = ToJson(value, 0, max_depth);
  if (!json) {
    return false;
  }
  *out = json->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return true;
}

}  // namespace tasks
