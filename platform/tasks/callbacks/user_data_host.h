// UserDataHost: base of platform objects (pages, frames, windows) that carry a table of
// UserData records, one per key. A key is the address of a process-wide constant of the code
// that stores the record; the host owns its records and destroys them with itself. Use on the
// host's thread only.
#pragma once

#include <map>
#include <memory>

#include "platform/tasks/callbacks/user_data.h"

namespace tasks {

class UserDataHost {
 public:
  UserDataHost() = default;
  UserDataHost(const UserDataHost&) = delete;
  UserDataHost& operator=(const UserDataHost&) = delete;

  // The record stored under `key`, or null.
  [[nodiscard]] UserData* GetUserData(const void* key) const;
  // Stores `data` under `key`, destroying any record already stored there; null removes it.
  void SetUserData(const void* key, std::unique_ptr<UserData> data);

 protected:
  ~UserDataHost();
  // Destroys every record now, for a host whose records must go before the rest of it; a
  // record destroyed meanwhile still finds the ones not yet destroyed.
  void ClearUserData();

 private:
  std::map<const void*, std::unique_ptr<UserData>> records_;
};

}  // namespace tasks
