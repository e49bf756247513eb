/*
 * Files devices under their type in one shared map and lends out those lists by reference.
 */
#include "core/device_dispatcher.h"

namespace host {

DeviceDispatcher* DeviceDispatcher::GetInstance() {
  static DeviceDispatcher instance;
  return &instance;
}

void DeviceDispatcher::AddDevice(int type, std::string identifier, std::string name) {
  devices_[type].push_back(Device{type, std::move(identifier), std::move(name)});
}

const std::vector<DeviceDispatcher::Device>& DeviceDispatcher::DevicesOfType(int type) const {
  // Static so the returned reference outlives the call; it never shows devices added later.
  static const std::vector<Device> none;
  const auto found = devices_.find(type);
  return found == devices_.end() ? none : found->second;
}

}  // namespace host
