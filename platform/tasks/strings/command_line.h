// CommandLine: a program's arguments split into switches and plain arguments. "--name=value"
// and "--name" are switches (a later switch of the same name wins); a lone "--" ends the
// switches, so every later argument is plain; everything else (also "-x" and "--=x") is a
// plain argument, kept in order. The process's own command line is set once, at start-up,
// before other threads run, and only read afterwards.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tasks {

class CommandLine {
 public:
  // argv[0] is the program.
  CommandLine(int argc, const char* const* argv);
  explicit CommandLine(std::vector<std::string> argv);

  // Sets the process's command line; false (and no change) when it was set before.
  static bool Init(int argc, const char* const* argv);
  // The process's command line; an empty one until Init.
  [[nodiscard]] static const CommandLine& ForCurrentProcess();

  [[nodiscard]] bool HasSwitch(std::string_view name) const;
  // The switch's value; empty when the switch is absent or has none.
  [[nodiscard]] std::string GetSwitchValue(std::string_view name) const;
  [[nodiscard]] const std::map<std::string, std::string, std::less<>>& switches() const {
    return switches_;
  }
  [[nodiscard]] const std::vector<std::string>& GetArguments() const { return arguments_; }
  [[nodiscard]] const std::string& GetProgram() const { return program_; }
  // Everything as given, the program first.
  [[nodiscard]] const std::vector<std::string>& argv() const { return argv_; }

 private:
  std::vector<std::string> argv_;
  std::string program_;
  std::map<std::string, std::string, std::less<>> switches_;
  std::vector<std::string> arguments_;
};

}  // namespace tasks
