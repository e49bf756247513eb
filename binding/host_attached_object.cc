#include "binding/host_attached_object.h"

#include <memory>

#include "platform/tasks/callbacks/bind.h"
#include "platform/tasks/callbacks/user_data.h"

namespace host {

namespace {

// Only its address matters: it keys the identifier record in every host.
constexpr char kHostKey = 0;

class HostIdRecord final : public tasks::UserData {
 public:
  explicit HostIdRecord(std::int32_t id) : id_(id) {}
  [[nodiscard]] std::int32_t id() const { return id_; }

 private:
  std::int32_t id_;
};

}  // namespace

HostAttachedObject::HostAttachedObject() = default;

// The factory goes first (as the last member), so pending delete callbacks are disarmed
// before the base unregisters the object.
HostAttachedObject::~HostAttachedObject() = default;

tasks::RunOnceClosure HostAttachedObject::MakeDeleteCallback() {
  return tasks::BindRunOnce(&HostAttachedObject::DeleteSelf, weak_factory_.GetWeakPointer());
}

void HostAttachedObject::AttachToHost(tasks::UserDataHost& host) const {
  host.SetUserData(&kHostKey, std::make_unique<HostIdRecord>(id_));
}

std::int32_t HostAttachedObject::IdFromHost(const tasks::UserDataHost* host) {
  if (host == nullptr) return 0;
  // Only this file stores records under the key, so the record's type is known.
  const auto* record = static_cast<const HostIdRecord*>(host->GetUserData(&kHostKey));
  return record == nullptr ? 0 : record->id();
}

void HostAttachedObject::DeleteSelf() { delete this; }

}  // namespace host
