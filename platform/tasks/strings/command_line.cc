/*
 * Sorts the arguments once, in the constructor, into a switch map and a list of plain arguments;
 * the accessors only read the results. The process-wide instance is published through an atomic
 * pointer by the first successful Init and never deleted, so references to it stay valid. Before
 * that, readers share a separate empty instance.
 */
#include "platform/tasks/strings/command_line.h"

#include <atomic>
#include <utility>

namespace tasks {
namespace {

constexpr std::string_view kSwitchPrefix = "--";
constexpr std::string_view kEndOfSwitches = "--";

std::vector<std::string> ToStrings(int argc, const char* const* argv) {
  std::vector<std::string> strings;
  // A std::string must not be built from a null pointer, so a null entry becomes empty text and
  // the later positions stay the same.
  for (int i = 0; i < argc; ++i) strings.emplace_back(argv[i] != nullptr ? argv[i] : "");
  return strings;
}

std::atomic<CommandLine*> process_command_line{nullptr};

}  // namespace

CommandLine::CommandLine(int argc, const char* const* argv) : CommandLine(ToStrings(argc, argv)) {}

CommandLine::CommandLine(std::vector<std::string> argv) : argv_(std::move(argv)) {
  if (argv_.empty()) return;
  program_ = argv_.front();
  bool switches_ended = false;
  for (std::size_t i = 1; i < argv_.size(); ++i) {
    const std::string_view argument = argv_[i];
    if (!switches_ended && argument == kEndOfSwitches) {
      switches_ended = true;
      continue;
    }
    // An argument shorter than the prefix, such as "-", would make substr throw without the min.
    const std::string_view body = argument.substr(std::min(argument.size(), kSwitchPrefix.size()));
    if (switches_ended || !argument.starts_with(kSwitchPrefix) || body.starts_with('=')) {
      arguments_.emplace_back(argument);
      continue;
    }
    const std::size_t equals = body.find('=');
    // Only the first '=' splits: "--a=b=c" gives switch "a" the value "b=c".
    std::string value =
        equals == std::string_view::npos ? "" : std::string(body.substr(equals + 1));
    switches_.insert_or_assign(std::string(body.substr(0, equals)), std::move(value));
  }
}

bool CommandLine::Init(int argc, const char* const* argv) {
  auto* command_line = new CommandLine(argc, argv);
  CommandLine* expected = nullptr;
  // The exchange succeeds only while the pointer is null, so a later caller deletes its own object
  // and leaves the published one alone.
  if (process_command_line.compare_exchange_strong(expected, command_line)) return true;
  delete command_line;
  return false;
}

const CommandLine& CommandLine::ForCurrentProcess() {
  if (const CommandLine* command_line = process_command_line.load()) return *command_line;
  static const CommandLine* const empty = new CommandLine(std::vector<std::string>{});
  return *empty;
}

bool CommandLine::HasSwitch(std::string_view name) const { return switches_.contains(name); }

std::string CommandLine::GetSwitchValue(std::string_view name) const {
  const auto found = switches_.find(name);
  return found == switches_.end() ? std::string() : found->second;
}

}  // namespace tasks
