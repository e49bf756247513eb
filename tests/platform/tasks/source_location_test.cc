/*
 * Checks that a source location captured through a default argument names the caller's line, file
 * and function, and prints as function@file:line.
 */
#include "platform/tasks/logging/source_location.h"

#include <gtest/gtest.h>

#include <string>

namespace tasks {
namespace {

SourceLocation CapturedByDefault(SourceLocation location = SourceLocation::Current()) {
  return location;
}

TEST(SourceLocationTest, DefaultArgumentCapturesTheCallSite) {
  // Has to stand directly above the call whose line it predicts.
  const int line = __LINE__ + 1;
  const SourceLocation location = CapturedByDefault();
  EXPECT_EQ(location.line(), line);
  EXPECT_NE(std::string(location.file_name()).find("source_location_test.cc"), std::string::npos);
  // GoogleTest places the test's code in a method called TestBody.
  EXPECT_NE(std::string(location.function_name()).find("TestBody"), std::string::npos);
  EXPECT_EQ(location.ToString(), std::string(location.function_name()) + "@" +
                                     location.file_name() + ":" + std::to_string(line));
}

}  // namespace
}  // namespace tasks
