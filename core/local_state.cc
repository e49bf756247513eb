#include "core/local_state.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/tasks/json_reader.h"
#include "platform/tasks/json_writer.h"
#include "platform/tasks/log_message.h"

namespace host {

LocalState::LocalState(std::filesystem::path file) : file_(std::move(file)) {}

void LocalState::RegisterDefault(std::string_view name, tasks::Value value) {
  defaults_.Set(name, std::move(value));
}

void LocalState::Load() {
  std::ifstream in(file_, std::ios::binary);
  if (!in) return;
  std::ostringstream text;
  text << in.rdbuf();
  std::string error;
  std::optional<tasks::Value> parsed = tasks::ReadJson(text.str(), tasks::kJsonMaxDepth, &error);
  if (!parsed || !parsed->is_dictionary()) {
    TASKS_LOG(kWarning) << "preferences file " << file_.string()
                        << " is unreadable, using defaults: "
                        << (parsed ? std::string("not an object") : error);
    return;
  }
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

bool LocalState::CommitPendingWrite(tasks::RunOnceClosure reply, tasks::RunOnceClosure done) {
  bool written = true;
  if (dirty_) {
    std::string json;
    written = tasks::WriteJson(tasks::Value(values_.Clone()), &json);
    // A complete file replaces the old one in one step, so a crash never leaves half of it.
    const std::filesystem::path temporary = file_.string() + ".new";
    std::error_code error;
    std::filesystem::create_directories(file_.parent_path(), error);
    if (written) {
      std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
      written = static_cast<bool>(out << json) && static_cast<bool>(out.flush());
    }
    if (written) {
      std::filesystem::rename(temporary, file_, error);
      written = !error;
    }
    if (written) {
      dirty_ = false;
    } else {
      std::filesystem::remove(temporary, error);
      TASKS_LOG(kError) << "could not write preferences file " << file_.string();
    }
  }
  if (reply) std::move(reply).Run();
  if (done) std::move(done).Run();
  return written;
}

}  // namespace host
