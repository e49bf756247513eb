// HostCopyForOtherAccounts: a copy of the host that another account can run, for tests that
// start it as that account (through setpriv) from a build inside a folder other accounts
// cannot enter. It holds the executable's folder (with the packs beside it), the libraries the
// executable loads from folders they cannot enter, and the scripts to run, in a new temporary
// folder of mode 0755; the folder is removed with the object. Test thread only.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace host::testing {

class HostCopyForOtherAccounts {
 public:
  HostCopyForOtherAccounts(const std::filesystem::path& executable,
                           const std::vector<std::filesystem::path>& scripts);
  HostCopyForOtherAccounts(const HostCopyForOtherAccounts&) = delete;
  HostCopyForOtherAccounts& operator=(const HostCopyForOtherAccounts&) = delete;
  ~HostCopyForOtherAccounts();

  // Empty when the copy is ready; else why it could not be made.
  [[nodiscard]] const std::string& failure() const { return failure_; }
  [[nodiscard]] std::string executable() const { return executable_.string(); }
  // The copy of scripts[index].
  [[nodiscard]] std::string script(size_t index) const { return scripts_.at(index).string(); }
  // `environment` with the copied libraries found before the executable's own run path.
  [[nodiscard]] std::vector<std::string> Environment(std::vector<std::string> environment) const;

 private:
  void Make(const std::filesystem::path& executable,
            const std::vector<std::filesystem::path>& scripts);

  std::filesystem::path folder_;
  std::filesystem::path executable_;
  std::filesystem::path libraries_;
  std::vector<std::filesystem::path> scripts_;
  std::string failure_;
};

// True when an account of neither the file's owner nor its group can read `path`: every folder
// above it lets others through and the file lets them read.
[[nodiscard]] bool ReachableByOtherAccounts(const std::filesystem::path& path);

}  // namespace host::testing
