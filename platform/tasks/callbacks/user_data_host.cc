#include "platform/tasks/callbacks/user_data_host.h"

#include <utility>

namespace tasks {

UserDataHost::~UserDataHost() = default;

void UserDataHost::ClearUserData() {
  while (!records_.empty()) {
    // Out of the table before it is destroyed, so that its destructor may use the table.
    auto node = records_.extract(records_.begin());
  }
}

UserData* UserDataHost::GetUserData(const void* key) const {
  const auto found = records_.find(key);
  return found == records_.end() ? nullptr : found->second.get();
}

void UserDataHost::SetUserData(const void* key, std::unique_ptr<UserData> data) {
  if (!data) {
    records_.erase(key);
    return;
  }
  records_[key] = std::move(data);
}

}  // namespace tasks
