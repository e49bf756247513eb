/*
 * Checks how an argument list is split into a program name, switches and plain arguments, and how
 * the process-wide command line is set up. The parsing tests each build their own CommandLine and
 * read it back through its getters. The last test uses static state instead, so it needs a process
 * in which Init has not succeeded before.
 */
#include "platform/tasks/strings/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tasks {
namespace {

using Strings = std::vector<std::string>;

TEST(CommandLineTest, SplitsSwitchesFromPlainArgumentsUntilTheEndMarker) {
  // Three of these become switches: flag, name and empty. "-x" has one dash and "--=odd" has no
  // name, so both stay arguments. The first "--" is dropped and ends the switches; the second is
  // an ordinary argument.
  const CommandLine command_line(Strings{"app", "--flag", "one", "--name=value", "-x", "--=odd",
                                         "--empty=", "--", "--after", "two", "--"});
  EXPECT_EQ(command_line.GetProgram(), "app");
  EXPECT_TRUE(command_line.HasSwitch("flag"));
  EXPECT_EQ(command_line.GetSwitchValue("flag"), "");
  EXPECT_EQ(command_line.GetSwitchValue("name"), "value");
  EXPECT_TRUE(command_line.HasSwitch("empty"));
  EXPECT_FALSE(command_line.HasSwitch("after"));
  EXPECT_FALSE(command_line.HasSwitch("missing"));
  // A missing switch and one without a value both give "", so only HasSwitch tells them apart.
  EXPECT_EQ(command_line.GetSwitchValue("missing"), "");
  EXPECT_EQ(command_line.switches().size(), 3u);
  EXPECT_EQ(command_line.GetArguments(), (Strings{"one", "-x", "--=odd", "--after", "two", "--"}));
}

TEST(CommandLineTest, SwitchValuesKeepEqualsSignsAndTheLastRepeatWins) {
  const CommandLine command_line(Strings{"app", "--js-flags=--a=1 --b", "--mode=x", "--mode=y"});
  EXPECT_EQ(command_line.GetSwitchValue("js-flags"), "--a=1 --b");
  EXPECT_EQ(command_line.GetSwitchValue("mode"), "y");
}

TEST(CommandLineTest, EmptyAndArgvForms) {
  const CommandLine empty(Strings{});
  EXPECT_EQ(empty.GetProgram(), "");
  EXPECT_TRUE(empty.GetArguments().empty());

  const char* const argv[] = {"prog", "--k=v", "file"};
  const CommandLine from_argv(3, argv);
  EXPECT_EQ(from_argv.GetSwitchValue("k"), "v");
  EXPECT_EQ(from_argv.GetArguments(), (Strings{"file"}));
  EXPECT_EQ(from_argv.argv(), (Strings{"prog", "--k=v", "file"}));
}

TEST(CommandLineTest, TheProcessCommandLineIsSetOnce) {
  // This has to come before Init: until then the process command line has no switches.
  EXPECT_TRUE(CommandLine::ForCurrentProcess().switches().empty());
  const char* const first[] = {"prog", "--first"};
  const char* const second[] = {"prog", "--second"};
  EXPECT_TRUE(CommandLine::Init(2, first));
  EXPECT_FALSE(CommandLine::Init(2, second));
  EXPECT_TRUE(CommandLine::ForCurrentProcess().HasSwitch("first"));
  EXPECT_FALSE(CommandLine::ForCurrentProcess().HasSwitch("second"));
}

}  // namespace
}  // namespace tasks
