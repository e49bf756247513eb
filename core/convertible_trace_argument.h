// ConvertibleTraceArgument: carries one of the engine's self-formatting trace arguments into
// the trace log's argument record, which owns it and deletes it (and the engine's value) once
// the event is recorded. Used on the thread that adds the event.
#pragma once

#include <v8-platform.h>

#include <memory>
#include <string>

#include "platform/tasks/tracing/trace_value_convertible.h"

namespace host {

class ConvertibleTraceArgument final : public tasks::TraceValueConvertible {
 public:
  explicit ConvertibleTraceArgument(std::unique_ptr<v8::ConvertableToTraceFormat> value)
      : value_(std::move(value)) {}

  void AppendAsTraceFormat(std::string* out) const override { value_->AppendAsTraceFormat(out); }

 private:
  const std::unique_ptr<v8::ConvertableToTraceFormat> value_;
};

}  // namespace host
