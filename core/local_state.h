// LocalState: the process's own preferences, kept as a JSON object in one file. Values that
// were never set read as their registered defaults. The file is read once, by Load; a file
// that is missing starts empty. Only a regular file of at most kMaxFileSize bytes is read,
// never through a link and never waiting on a FIFO or a device; a file that is not used for
// one of these reasons, or that cannot be read or parsed, is logged once and left alone: the
// defaults apply, and the file is not written until a later change is committed. Owned by
// ServicesHelper; main thread only.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/tasks/run_once_callback.h"
#include "platform/tasks/value.h"

namespace host {

class LocalState {
 public:
  static constexpr std::size_t kMaxFileSize = 4 * 1024 * 1024;

  explicit LocalState(std::filesystem::path file);
  LocalState(const LocalState&) = delete;
  LocalState& operator=(const LocalState&) = delete;

  void RegisterDefault(std::string_view name, tasks::Value value);
  void Load();

  // The stored value, else the default; null for a name with neither.
  [[nodiscard]] const tasks::Value* Get(std::string_view name) const;
  void Set(std::string_view name, tasks::Value value);

  // Writes pending changes (if any) now; `reply` runs once the write was tried, `done` after
  // it. False when writing failed; the changes then stay pending.
  bool CommitPendingWrite(tasks::RunOnceClosure reply, tasks::RunOnceClosure done);

  [[nodiscard]] const std::filesystem::path& file() const { return file_; }

 private:
  const std::filesystem::path file_;
  tasks::Value::Dictionary defaults_;
  tasks::Value::Dictionary values_;
  bool dirty_ = false;
};

}  // namespace host
