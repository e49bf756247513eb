/*
 * Fills parallel arrays in which one index describes one argument; size_ both counts the arguments
 * and gives the next free slot.
 */
#include "platform/tasks/tracing/trace_arguments.h"

#include <utility>

namespace tasks {

bool TraceArguments::Add(const char* name, TraceValueType type, std::uint64_t value) {
  // Refusing kConvertible here keeps that type to slots filled through AddConvertible.
  if (size_ == kMaxTraceArguments || type == TraceValueType::kConvertible) return false;
  names_[size_] = name;
  types_[size_] = type;
  values_[size_] = value;
  ++size_;
  return true;
}

bool TraceArguments::AddConvertible(const char* name,
                                    std::unique_ptr<TraceValueConvertible> value) {
  if (size_ == kMaxTraceArguments) return false;
  names_[size_] = name;
  types_[size_] = TraceValueType::kConvertible;
  convertibles_[size_] = std::move(value);
  ++size_;
  return true;
}

}  // namespace tasks
