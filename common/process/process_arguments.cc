#include "common/process/process_arguments.h"

namespace host {
namespace {

std::vector<std::string>& ArgumentList() {
  static std::vector<std::string> list;
  return list;
}

}  // namespace

void SetProcessArguments(int count, const char* const* arguments) {
  std::vector<std::string>& list = ArgumentList();
  list.assign(arguments, arguments + (count > 0 ? count : 0));
}

const std::vector<std::string>& ProcessArguments() { return ArgumentList(); }

}  // namespace host
