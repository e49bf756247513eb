// LocalState: the process's own preferences, kept as a JSON object in one file. Values that
// were never set read as their registered defaults. The file is read once, by Load; a file
// that is missing starts empty. Only a regular file of at most kMaxFileSize bytes is read,
// never through a link and never waiting on a FIFO or a device; a file that is not used for
// one of these reasons, or that cannot be read or parsed, is logged once and left alone: the
// defaults apply, and the file is not written until a later change is committed. Writes run on
// the background task runner given at construction, each one whole; the runner must run them
// before the process ends. Owned by ServicesHelper; main thread only.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/tasks/callbacks/run_once_callback.h"
#include "platform/tasks/callbacks/weak_pointer_factory.h"
#include "platform/tasks/files/file_path.h"
#include "platform/tasks/formats/value.h"
#include "platform/tasks/loop/task_poster.h"

namespace host {

class LocalState {
 public:
  static constexpr std::size_t kMaxFileSize = 4 * 1024 * 1024;

  LocalState(tasks::FilePath file, std::shared_ptr<tasks::TaskPoster> background_runner);
  LocalState(const LocalState&) = delete;
  LocalState& operator=(const LocalState&) = delete;

  void RegisterDefault(std::string_view name, tasks::Value value);
  void Load();

  // The stored value, else the default; null for a name with neither.
  [[nodiscard]] const tasks::Value* Get(std::string_view name) const;
  void Set(std::string_view name, tasks::Value value);

  // Hands the pending changes, if any, to the background runner as one write. `done` runs
  // there once the write was tried; `reply` then runs here, in a task of this thread. When the
  // write fails the changes are pending again once the reply's task has run; when the runner
  // takes no more tasks they stay pending at once. A commit with nothing to write and no
  // callbacks posts nothing.
  void CommitPendingWrite(tasks::RunOnceClosure reply, tasks::RunOnceClosure done);

  [[nodiscard]] const tasks::FilePath& file() const { return file_; }

 private:
  // On the background runner: writes `json` (when there is one), runs `done`, and posts the
  // outcome back to `origin`.
  static void Write(const tasks::FilePath& file, const std::optional<std::string>& json,
                    tasks::RunOnceClosure done, std::shared_ptr<tasks::TaskPoster> origin,
                    tasks::WeakPointer<LocalState> state, tasks::RunOnceClosure reply);
  static void DidWrite(tasks::WeakPointer<LocalState> state, bool written,
                       tasks::RunOnceClosure reply);

  const tasks::FilePath file_;
  const std::shared_ptr<tasks::TaskPoster> background_runner_;
  tasks::Value::Dictionary defaults_;
  tasks::Value::Dictionary values_;
  bool dirty_ = false;
  tasks::WeakPointerFactory<LocalState> weak_factory_{this};
};

}  // namespace host
