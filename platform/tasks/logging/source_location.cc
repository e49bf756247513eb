/*
 * Joins the parts into "function@file:line"; a default location gives "@:0".
 */
#include "platform/tasks/logging/source_location.h"

namespace tasks {

std::string SourceLocation::ToString() const {
  return std::string(function_name_) + "@" + file_name_ + ":" + std::to_string(line_);
}

}  // namespace tasks
