// HostAttachedObject: an exit-cleaned native object that belongs to a platform host object
// (one with a user-data table, such as a page). It carries an identifier that its derived
// class assigns, can write that identifier into its host so that it can be found again from
// there, and hands out a one-shot callback that deletes it if it still exists. Main thread.
#pragma once

#include <cstdint>

#include "binding/cleaned_up_at_exit.h"
#include "platform/tasks/callbacks/run_once_callback.h"
#include "platform/tasks/callbacks/user_data_host.h"
#include "platform/tasks/callbacks/weak_pointer_factory.h"

namespace host {

class HostAttachedObject : public CleanedUpAtExit {
 public:
  ~HostAttachedObject() override;

  // Deletes this object when run, or does nothing when it was destroyed meanwhile.
  [[nodiscard]] tasks::RunOnceClosure MakeDeleteCallback();
  // Stores the current identifier in `host`, replacing what an earlier call stored there.
  void AttachToHost(tasks::UserDataHost& host) const;
  // 0 for a null host or one that nothing was attached to.
  [[nodiscard]] static std::int32_t IdFromHost(const tasks::UserDataHost* host);

  [[nodiscard]] std::int32_t id() const { return id_; }

 protected:
  HostAttachedObject();
  void set_id(std::int32_t id) { id_ = id; }

 private:
  void DeleteSelf();

  std::int32_t id_ = 0;
  tasks::WeakPointerFactory<HostAttachedObject> weak_factory_{this};
};

}  // namespace host
