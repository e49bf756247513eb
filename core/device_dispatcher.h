// DeviceDispatcher: the process-wide lists of devices that the content engine's device
// service reported, one list per device type, in the order they were added. Created on
// first use and deleted at exit; main thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace host {

class DeviceDispatcher {
 public:
  struct Device {
    int type = 0;
    std::string identifier;
    std::string name;
  };

  [[nodiscard]] static DeviceDispatcher* GetInstance();

  DeviceDispatcher(const DeviceDispatcher&) = delete;
  DeviceDispatcher& operator=(const DeviceDispatcher&) = delete;

  void AddDevice(int type, std::string identifier, std::string name);
  // Empty for a type nothing was added for.
  [[nodiscard]] const std::vector<Device>& DevicesOfType(int type) const;

 private:
  DeviceDispatcher() = default;
  ~DeviceDispatcher() = default;

  std::map<int, std::vector<Device>> devices_;
};

}  // namespace host
