/*
 * Builds a temporary copy of an executable's folder, its libraries and some scripts, with modes
 * that let other accounts use them. Make does the work from within the constructor and leaves the
 * reason in failure_ when a step it checks fails, so the copy is ready only while that is empty.
 * Environment then puts the copied libraries on the loader's search path. The destructor removes
 * the folder, after a partial copy too.
 */
#include "tests/support/host_copy_for_other_accounts.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string_view>
#include <system_error>

#include "tests/support/process_runner.h"

namespace host::testing {
namespace {

namespace fs = std::filesystem;

// The build's own files, which the host never reads.
bool IsBuildFile(const fs::path& name) {
  return name == "CMakeFiles" || name == "CTestTestfile.cmake" || name == "cmake_install.cmake";
}

// The files that `ldd` says the executable loads.
std::vector<fs::path> LoadedLibraries(const fs::path& executable) {
  const ProcessResult listed = RunProcess({"/usr/bin/ldd", executable.string()});
  std::vector<fs::path> libraries;
  std::string_view rest = listed.out;
  while (!rest.empty()) {
    const size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    // A last line without a newline leaves nothing over, which ends the loop.
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    // "\tlibname.so.1 => /path/libname.so.1 (0x...)"
    const size_t arrow = line.find(" => /");
    // The search runs from the end, so a path that itself holds " (" stays whole. Lines without an
    // absolute path after the arrow, such as those of the virtual library or a "not found", are
    // skipped.
    const size_t address = line.rfind(" (");
    if (arrow == std::string_view::npos || address == std::string_view::npos || address < arrow) {
      continue;
    }
    // The offset 4 skips " => " and keeps the slash. In "\tliba.so => /x/liba.so (0x7f)" the arrow
    // is at 8 and the address at 22, so 10 characters from 12 on give "/x/liba.so".
    libraries.emplace_back(line.substr(arrow + 4, address - arrow - 4));
  }
  return libraries;
}

}  // namespace

bool ReachableByOtherAccounts(const fs::path& path) {
  std::error_code error;
  // Symbolic links are resolved first, so the modes checked are those of the real file and its
  // real folders; a path that does not exist gives false.
  const fs::path full = fs::canonical(path, error);
  if (error) return false;
  struct stat status {};
  if (::stat(full.c_str(), &status) != 0) return false;
  // A folder must be both listed and entered; the folders above it need only let others through.
  const mode_t needed = S_ISDIR(status.st_mode) ? (S_IROTH | S_IXOTH) : S_IROTH;
  if ((status.st_mode & needed) != needed) return false;
  for (fs::path folder = full.parent_path();; folder = folder.parent_path()) {
    if (::stat(folder.c_str(), &status) != 0 || (status.st_mode & S_IXOTH) == 0) return false;
    // The root is its own parent, so the loop has to stop here, after the root's mode has been
    // checked.
    if (folder == folder.root_path()) return true;
  }
}

HostCopyForOtherAccounts::HostCopyForOtherAccounts(const fs::path& executable,
                                                   const std::vector<fs::path>& scripts) {
  Make(executable, scripts);
}

HostCopyForOtherAccounts::~HostCopyForOtherAccounts() {
  // The name is set only once mkdtemp has made the folder; before that there is nothing to remove.
  if (folder_.empty()) return;
  std::error_code ignored;
  fs::remove_all(folder_, ignored);
}

void HostCopyForOtherAccounts::Make(const fs::path& executable,
                                    const std::vector<fs::path>& scripts) {
  std::string pattern = (fs::temp_directory_path() / "host-copy-XXXXXX").string();
  // mkdtemp replaces the X characters in the string itself, so pattern then holds the real name.
  if (::mkdtemp(pattern.data()) == nullptr) {
    failure_ = "cannot make a temporary folder in " + fs::temp_directory_path().string();
    return;
  }
  folder_ = pattern;
  std::error_code error;
  // mkdtemp gives the folder mode 0700, which shuts other accounts out. The check after this also
  // covers the folders above, which may be private when the temporary path is.
  fs::permissions(folder_, fs::perms(0755), error);
  if (error || !ReachableByOtherAccounts(folder_)) {
    failure_ = "the temporary folder " + folder_.string() + " is not open to other accounts";
    return;
  }
  const fs::path host = folder_ / "host";
  fs::create_directory(host, error);
  for (const fs::directory_entry& entry : fs::directory_iterator(executable.parent_path(), error)) {
    if (IsBuildFile(entry.path().filename())) continue;
    fs::copy(entry.path(), host / entry.path().filename(), fs::copy_options::recursive, error);
    if (error) break;
  }
  // Also reached when the source folder could not be opened, as the iterator then reports the
  // error and the loop has no rounds.
  if (error) {
    failure_ = "cannot copy " + executable.parent_path().string() + ": " + error.message();
    return;
  }
  executable_ = host / executable.filename();
  libraries_ = folder_ / "lib";
  fs::create_directory(libraries_, error);
  // The executable may be a launcher that starts another one of the folder.
  std::vector<fs::path> libraries;
  for (const fs::directory_entry& entry : fs::directory_iterator(executable.parent_path(), error)) {
    const fs::perms perms = entry.status().permissions();
    if (!entry.is_regular_file() || (perms & fs::perms::owner_exec) == fs::perms::none) continue;
    for (fs::path& library : LoadedLibraries(entry.path())) libraries.push_back(std::move(library));
  }
  for (const fs::path& library : libraries) {
    // Several executables may load the same library, and copy_file reports an error when the
    // target exists. The first library of a given file name is the one kept.
    if (fs::exists(libraries_ / library.filename())) continue;
    // A library that others can already read is loaded from where it is.
    if (ReachableByOtherAccounts(library)) continue;
    fs::copy_file(library, libraries_ / library.filename(), error);
    if (error) {
      failure_ = "cannot copy " + library.string() + ": " + error.message();
      return;
    }
  }
  const fs::path script_folder = folder_ / "scripts";
  fs::create_directory(script_folder, error);
  for (size_t i = 0; i < scripts.size(); ++i) {
    // One folder each, so that scripts of the same name stay apart.
    const fs::path copy = script_folder / std::to_string(i) / scripts[i].filename();
    fs::create_directory(copy.parent_path(), error);
    if (!error) fs::copy_file(scripts[i], copy, error);
    if (error) {
      failure_ = "cannot copy " + scripts[i].string() + ": " + error.message();
      return;
    }
    // Added in the order of the argument, so that script(i) is the copy of scripts[i].
    scripts_.push_back(copy);
  }
  // Copies keep the originals' modes, and the umask may have closed the new folders: open
  // each to others as far as it is open to its owner.
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder_, error)) {
    fs::perms opened = fs::perms::group_read | fs::perms::others_read;
    if ((entry.status().permissions() & fs::perms::owner_exec) != fs::perms::none) {
      opened |= fs::perms::group_exec | fs::perms::others_exec;
    }
    // Bits are only added: 0700 becomes 0755 and 0600 becomes 0644.
    fs::permissions(entry.path(), opened, fs::perm_options::add, error);
    if (error) break;
  }
  if (error) failure_ = "cannot open " + folder_.string() + " to others: " + error.message();
}

std::vector<std::string> HostCopyForOtherAccounts::Environment(
    std::vector<std::string> environment) const {
  constexpr std::string_view kName = "LD_LIBRARY_PATH=";
  for (std::string& entry : environment) {
    // The name includes the equals sign, so a longer variable name does not match.
    if (entry.starts_with(kName)) {
      // "LD_LIBRARY_PATH=/a" becomes the copy's lib folder, a colon and "/a", so the copies are
      // searched first and the old folders still count.
      entry.insert(kName.size(), libraries_.string() + ":");
      return environment;
    }
  }
  environment.push_back(std::string(kName) + libraries_.string());
  return environment;
}

}  // namespace host::testing
