// TraceValueConvertible: a trace-event argument that formats itself when the event is
// recorded. Owned by the TraceArguments record that carries it; called once, on the thread
// that adds the event.
#pragma once

#include <string>

namespace tasks {

class TraceValueConvertible {
 public:
  virtual ~TraceValueConvertible() = default;
  // Appends the value in trace format (JSON) to `out`.
  virtual void AppendAsTraceFormat(std::string* out) const = 0;
};

}  // namespace tasks
