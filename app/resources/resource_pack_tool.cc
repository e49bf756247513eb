// resource_pack_tool <manifest> <output.pak>: writes a resource pack from a manifest. Each
// line of the manifest is blank, a comment starting with '#', or one resource:
//   <identifier> text <text>    the text itself; \n, \t and \\ are its escapes
//   <identifier> file <path>    the bytes of a file, its path relative to the manifest
// A malformed line, a repeated identifier or a missing file stops the tool with a message
// naming the line, and no pack is written.
#include <cstdio>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "platform/content/resources/resource_pack_writer.h"
#include "platform/tasks/files/file_path.h"
#include "platform/tasks/files/file_system.h"
#include "platform/tasks/strings/number_parsing.h"

namespace {

std::optional<std::string> Unescape(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out.push_back(text[i]);
      continue;
    }
    if (++i == text.size()) return std::nullopt;
    switch (text[i]) {
      case 'n':
        out.push_back('\n');
        break;
      case 't':
        out.push_back('\t');
        break;
      case '\\':
        out.push_back('\\');
        break;
      default:
        return std::nullopt;
    }
  }
  return out;
}

int Fail(const std::string& where, const std::string& what) {
  std::fprintf(stderr, "resource_pack_tool: %s: %s\n", where.c_str(), what.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: resource_pack_tool <manifest> <output.pak>\n");
    return 2;
  }
  const tasks::FilePath manifest_path(argv[1]);
  std::string manifest;
  if (!tasks::ReadFileToString(manifest_path, &manifest)) {
    return Fail(manifest_path.value(), "cannot read");
  }
  std::map<uint32_t, std::string> resources;
  std::istringstream lines(manifest);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    const std::string where = manifest_path.value() + ":" + std::to_string(number);
    if (line.empty() || line.front() == '#') continue;
    const size_t first_space = line.find(' ');
    const size_t second_space =
        first_space == std::string::npos ? std::string::npos : line.find(' ', first_space + 1);
    if (second_space == std::string::npos) return Fail(where, "expected <id> <kind> <value>");
    int64_t identifier = 0;
    if (!tasks::StringToInt64(line.substr(0, first_space), &identifier) || identifier < 0 ||
        identifier >= 0xFFFFFFFF) {
      return Fail(where, "bad identifier");
    }
    const std::string kind = line.substr(first_space + 1, second_space - first_space - 1);
    const std::string value = line.substr(second_space + 1);
    std::string data;
    if (kind == "text") {
      const std::optional<std::string> text = Unescape(value);
      if (!text) return Fail(where, "bad escape");
      data = *text;
    } else if (kind == "file") {
      const tasks::FilePath path = manifest_path.DirName().Append(value);
      if (!tasks::ReadFileToString(path, &data)) return Fail(where, "cannot read " + path.value());
    } else {
      return Fail(where, "kind must be text or file");
    }
    if (!resources.emplace(static_cast<uint32_t>(identifier), std::move(data)).second) {
      return Fail(where, "identifier listed twice");
    }
  }
  const std::string pack = content::EncodeResourcePack(resources);
  if (pack.empty()) return Fail(manifest_path.value(), "too large for a pack");
  if (!tasks::WriteFile(tasks::FilePath(argv[2]), pack)) return Fail(argv[2], "cannot write");
  return 0;
}
