/*
 * Keeps preferences in memory in two layers, stored values over registered defaults, and moves the
 * stored layer to and from a JSON file. Load reads on the calling thread; a commit takes a
 * snapshot there, Write saves it on the background runner, and DidWrite returns the outcome to the
 * committing thread. The dirty flag ties these together: Set raises it, a commit clears it when it
 * takes the snapshot, and a failed write raises it again.
 */
#include "core/local_state.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/tasks/callbacks/bind.h"
#include "platform/tasks/files/file.h"
#include "platform/tasks/files/file_system.h"
#include "platform/tasks/formats/json_reader.h"
#include "platform/tasks/formats/json_writer.h"
#include "platform/tasks/logging/log_message.h"
#include "platform/tasks/logging/source_location.h"
#include "platform/tasks/loop/current_thread.h"

namespace host {

LocalState::LocalState(tasks::FilePath file, std::shared_ptr<tasks::TaskPoster> background_runner)
    : file_(std::move(file)), background_runner_(std::move(background_runner)) {}

void LocalState::RegisterDefault(std::string_view name, tasks::Value value) {
  defaults_.Set(name, std::move(value));
}

void LocalState::Load() {
  const auto not_used = [this](const std::string& reason) {
    TASKS_LOG(kWarning) << "preferences file " << file_.value()
                        << " not used, the defaults apply: " << reason;
  };
  // Without blocking on a FIFO, and never through a link.
  const int fd = ::open(file_.value().c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    // A missing file is the normal first start, so it is not logged.
    if (errno == ENOENT) return;
    not_used(errno == ELOOP ? std::string("it is a symbolic link") : std::strerror(errno));
    return;
  }
  tasks::File file(fd);
  struct stat status {};
  // Checks the opened descriptor and not the path, so the answer holds for the very file that is
  // read below even if the path is replaced meanwhile.
  if (::fstat(fd, &status) != 0) {
    not_used(std::strerror(errno));
    return;
  }
  if (!S_ISREG(status.st_mode)) {
    not_used("it is not a regular file");
    return;
  }
  if (status.st_size > static_cast<off_t>(kMaxFileSize)) {
    not_used("it is larger than " + std::to_string(kMaxFileSize / (1024 * 1024)) + " MiB");
    return;
  }
  // One byte more than its size shows a file that grew while it was read.
  std::string text(static_cast<std::size_t>(status.st_size) + 1, '\0');
  const std::int64_t got = file.ReadAtCurrentPos(text.data(), text.size());
  if (got < 0) {
    not_used(std::strerror(errno));
    return;
  }
  // For a 10-byte file the buffer holds 11 bytes; reading 11 means it grew. A shorter read is
  // accepted, and the text is cut to what arrived.
  if (got > status.st_size) {
    not_used("it changed while it was read");
    return;
  }
  text.resize(static_cast<std::size_t>(got));
  std::string error;
  std::optional<tasks::Value> parsed = tasks::ReadJson(text, tasks::kJsonMaxDepth, &error);
  if (!parsed || !parsed->is_dictionary()) {
    not_used(parsed ? std::string("not an object") : error);
    return;
  }
  // Replaces the whole stored layer, including values set earlier, so Load belongs before the
  // first Set. The defaults are a separate layer and are untouched.
  values_ = std::move(*parsed->GetIfDictionary());
}

const tasks::Value* LocalState::Get(std::string_view name) const {
  if (const tasks::Value* value = values_.Find(name)) return value;
  return defaults_.Find(name);
}

void LocalState::Set(std::string_view name, tasks::Value value) {
  values_.Set(name, std::move(value));
  dirty_ = true;
}

void LocalState::CommitPendingWrite(tasks::RunOnceClosure reply, tasks::RunOnceClosure done) {
  std::optional<std::string> json;
  if (dirty_) {
    // The snapshot is taken here: later changes are the next write's.
    json.emplace();
    if (tasks::WriteJson(tasks::Value(values_.Clone()), &*json)) {
      // Cleared before the write has happened, so that a Set made while it runs marks the state
      // dirty again and is not lost when the write succeeds.
      dirty_ = false;
    } else {
      TASKS_LOG(kError) << "could not write preferences file " << file_.value()
                        << ": the values do not form JSON";
      json.reset();
    }
  }
  if (!json && !reply && !done) return;
  const bool writes = json.has_value();
  // The post comes first in the condition because it must happen even for a commit that carries
  // only callbacks; `writes` only decides whether a refusal leaves changes to save.
  if (!background_runner_->PostTask(
          tasks::SourceLocation::Current(),
          tasks::BindRunOnce(&LocalState::Write, file_, std::move(json), std::move(done),
                             tasks::CurrentThread::GetTaskPoster(), weak_factory_.GetWeakPointer(),
                             std::move(reply))) &&
      writes) {
    TASKS_LOG(kError) << "could not write preferences file " << file_.value()
                      << ": its writer has stopped";
    dirty_ = true;
  }
}

// Static, and works on its arguments alone, because the LocalState may be gone by the time this
// runs. The weak pointer is only passed through here and is tested back on the origin thread.
void LocalState::Write(const tasks::FilePath& file, const std::optional<std::string>& json,
                       tasks::RunOnceClosure done, std::shared_ptr<tasks::TaskPoster> origin,
                       tasks::WeakPointer<LocalState> state, tasks::RunOnceClosure reply) {
  bool written = true;
  if (json) {
    // A directory that cannot be made fails the write below.
    static_cast<void>(tasks::CreateDirectories(file.DirName()));
    written = tasks::ReplaceFileAtomically(file, *json);
    if (!written) TASKS_LOG(kError) << "could not write preferences file " << file.value();
  }
  if (done) std::move(done).Run();
  // A committer without a task loop hears nothing back.
  if (origin) {
    origin->PostTask(
        tasks::SourceLocation::Current(),
        tasks::BindRunOnce(&LocalState::DidWrite, std::move(state), written, std::move(reply)));
  }
}

void LocalState::DidWrite(tasks::WeakPointer<LocalState> state, bool written,
                          tasks::RunOnceClosure reply) {
  // Set before the reply runs, so a reply that commits again retries the failed write. The reply
  // runs even when the LocalState no longer exists.
  if (!written && state) state->dirty_ = true;
  if (reply) std::move(reply).Run();
}

}  // namespace host
