// SourceLocation: where a task was posted or a message was logged (function, file, line).
// A plain value; copy it freely between threads. The texts it points at are the compiler's
// static strings, so a location never owns memory.
#pragma once

#include <string>

namespace tasks {

class SourceLocation {
 public:
  constexpr SourceLocation() = default;
  constexpr SourceLocation(const char* function_name, const char* file_name, int line)
      : function_name_(function_name), file_name_(file_name), line_(line) {}

  // Called with no arguments, the defaults capture the caller's function, file and line.
  [[nodiscard]] static constexpr SourceLocation Current(
      const char* function_name = __builtin_FUNCTION(), const char* file_name = __builtin_FILE(),
      int line = __builtin_LINE()) {
    return SourceLocation(function_name, file_name, line);
  }

  [[nodiscard]] constexpr const char* function_name() const { return function_name_; }
  [[nodiscard]] constexpr const char* file_name() const { return file_name_; }
  [[nodiscard]] constexpr int line() const { return line_; }

  // "function@file:line", for logs and traces.
  [[nodiscard]] std::string ToString() const;

 private:
  const char* function_name_ = "";
  const char* file_name_ = "";
  int line_ = 0;
};

}  // namespace tasks
