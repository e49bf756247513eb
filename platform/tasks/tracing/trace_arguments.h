// TraceArguments: the arguments of one trace event, at most kMaxTraceArguments of them, each
// a name, a type and a 64-bit value, or an owned TraceValueConvertible. The names (and the
// texts of kString values) must outlive the add-event call; kCopyString texts are copied when
// the event is recorded. Move-only; one thread at a time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/tasks/tracing/trace_value_convertible.h"

namespace tasks {

inline constexpr std::size_t kMaxTraceArguments = 2;

// The engine's numbering of argument types.
enum class TraceValueType : std::uint8_t {
  kBool = 1,
  kUnsignedInt = 2,
  kInt = 3,
  kDouble = 4,
  kPointer = 5,
  kString = 6,
  kCopyString = 7,
  kConvertible = 8,
};

class TraceArguments {
 public:
  TraceArguments() = default;
  TraceArguments(TraceArguments&&) noexcept = default;
  TraceArguments& operator=(TraceArguments&&) noexcept = default;
  ~TraceArguments() = default;

  // False, with nothing added, when the record is full or the type is kConvertible (which
  // AddConvertible adds).
  bool Add(const char* name, TraceValueType type, std::uint64_t value);
  // False when the record is full; `value` is then destroyed.
  bool AddConvertible(const char* name, std::unique_ptr<TraceValueConvertible> value);

  [[nodiscard]] std::size_t size() const { return size_; }
  [[nodiscard]] const char* name(std::size_t index) const { return names_[index]; }
  [[nodiscard]] TraceValueType type(std::size_t index) const { return types_[index]; }
  [[nodiscard]] std::uint64_t value(std::size_t index) const { return values_[index]; }
  // Null unless the argument's type is kConvertible.
  [[nodiscard]] const TraceValueConvertible* convertible(std::size_t index) const {
    return convertibles_[index].get();
  }

 private:
  std::size_t size_ = 0;
  std::array<const char*, kMaxTraceArguments> names_{};
  std::array<TraceValueType, kMaxTraceArguments> types_{};
  std::array<std::uint64_t, kMaxTraceArguments> values_{};
  std::array<std::unique_ptr<TraceValueConvertible>, kMaxTraceArguments> convertibles_;
};

}  // namespace tasks
