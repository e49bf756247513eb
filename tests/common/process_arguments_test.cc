// The process argument list keeps what it was given last, the executable first.
#include "common/process/process_arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace host {
namespace {

TEST(ProcessArgumentsTest, ReplacedByEachSetAndKeptInOrder) {
  const char* const three[] = {"apphost", "app.js", "--flag"};
  SetProcessArguments(3, three);
  EXPECT_EQ(ProcessArguments(), (std::vector<std::string>{"apphost", "app.js", "--flag"}));
  const char* const one[] = {"apphost"};
  SetProcessArguments(1, one);
  EXPECT_EQ(ProcessArguments(), std::vector<std::string>{"apphost"});
}

}  // namespace
}  // namespace host
