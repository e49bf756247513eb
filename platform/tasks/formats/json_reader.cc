#include "platform/tasks/formats/json_reader.h"

#include <limits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/tasks/files/shared_library.h"
#include "platform/tasks/formats/json_parse_module.h"
#include "platform/tasks/logging/log_message.h"

namespace tasks {

namespace {

using json_module::Status;

// Opened once, on the first read; the parser is part of the installation, as a linked library
// would be, so a process that cannot load it stops here rather than read JSON as malformed.
json_module::ParseFunction ParseFunction() {
  static const json_module::ParseFunction parse = [] {
    SharedLibrary library(json_module::kLibraryName);
    json_module::ParseFunction found = nullptr;
    library.Resolve(json_module::kParseSymbol, &found);
    if (!library.ok()) {
      TASKS_LOG(kFatal) << "JSON cannot be read without " << json_module::kLibraryName;
    }
    return found;
  }();
  return parse;
}

// Builds the Value tree from the module's walk: one open container per nesting level.
class Builder {
 public:
  explicit Builder(size_t max_depth) : max_depth_(max_depth) {}

  [[nodiscard]] std::optional<Value> TakeResult() { return std::move(result_); }
  [[nodiscard]] const char* error() const { return error_; }

  bool Begin(bool is_object, size_t size);
  bool End();
  bool Key(const char* data, size_t size) {
    key_.assign(data, size);
    return true;
  }
  bool Add(Value value);

 private:
  struct Open {
    std::variant<std::vector<Value::Dictionary::Entry>, Value::List> members;
    std::string key;  // the key this container is stored under in its parent object
  };

  const size_t max_depth_;
  std::vector<Open> open_;
  std::string key_;
  std::optional<Value> result_;
  const char* error_ = "unknown element";
};

bool Builder::Begin(bool is_object, size_t size) {
  if (open_.size() + 1 > max_depth_) {
    error_ = json_module::kDepthError;
    return false;
  }
  Open& container = open_.emplace_back();
  if (is_object) {
    container.members.emplace<0>().reserve(size);
  } else {
    container.members.emplace<1>().Reserve(size);
  }
  container.key = std::move(key_);
  return true;
}

bool Builder::End() {
  Open container = std::move(open_.back());
  open_.pop_back();
  key_ = std::move(container.key);
  if (auto* entries = std::get_if<0>(&container.members)) {
    return Add(Value(Value::Dictionary::FromEntries(std::move(*entries))));
  }
  return Add(Value(std::move(std::get<1>(container.members))));
}

bool Builder::Add(Value value) {
  if (open_.empty()) {
    result_ = std::move(value);
  } else if (auto* entries = std::get_if<0>(&open_.back().members)) {
    entries->emplace_back(std::move(key_), std::move(value));
  } else {
    std::get<1>(open_.back().members).Append(std::move(value));
  }
  return true;
}

Builder& Get(void* self) { return *static_cast<Builder*>(self); }

constexpr json_module::Callbacks kCallbacks{
    .begin_object = [](void* self, size_t size) { return Get(self).Begin(true, size); },
    .begin_array = [](void* self, size_t size) { return Get(self).Begin(false, size); },
    .end_container = [](void* self) { return Get(self).End(); },
    .key = [](void* self, const char* data, size_t size) { return Get(self).Key(data, size); },
    .string = [](void* self, const char* data,
                 size_t size) { return Get(self).Add(Value(std::string(data, size))); },
    .int64 =
        [](void* self, int64_t number) {
          if (number >= std::numeric_limits<int>::min() &&
              number <= std::numeric_limits<int>::max()) {
            return Get(self).Add(Value(static_cast<int>(number)));
          }
          return Get(self).Add(Value(static_cast<double>(number)));
        },
    .uint64 = [](void* self,
                 uint64_t number) { return Get(self).Add(Value(static_cast<double>(number))); },
    .number = [](void* self, double number) { return Get(self).Add(Value(number)); },
    .boolean = [](void* self, bool value) { return Get(self).Add(Value(value)); },
    .null = [](void* self) { return Get(self).Add(Value()); },
};

}  // namespace

std::optional<Value> ReadJson(std::string_view json, size_t max_depth, std::string* error) {
  Builder builder(max_depth);
  const char* parse_error = nullptr;
  // One level more than allowed, so that the depth failure is ours and reads the same whatever
  // the nesting; deeper input still stops in the parser without recursion.
  const Status status =
      ParseFunction()(json.data(), json.size(), max_depth + 1, &kCallbacks, &builder, &parse_error);
  if (status == Status::kOk) return builder.TakeResult();
  if (error) {
    switch (status) {
      case Status::kParseError:
        *error = parse_error;
        break;
      case Status::kStopped:
        *error = builder.error();
        break;
      case Status::kOutOfMemory:
      case Status::kOk:
        *error = "out of memory";
        break;
    }
  }
  return std::nullopt;
}

}  // namespace tasks
