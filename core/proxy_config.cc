#include "core/proxy_config.h"

#include "platform/tasks/strings/command_line.h"

namespace host {

ProxyConfig ProxyConfig::FromCommandLine(const tasks::CommandLine& command_line) {
  ProxyConfig config;
  // Presence decides, not the value: --no-proxy together with --proxy=host:80 gives kDirect with
  // empty rules. The bypass switch alone leaves kSystem.
  if (command_line.HasSwitch(kNoProxySwitch)) {
    config.mode = Mode::kDirect;
  } else if (command_line.HasSwitch(kProxyAutoDetectSwitch)) {
    config.mode = Mode::kAutoDetect;
  } else if (command_line.HasSwitch(kProxyScriptSwitch)) {
    config.mode = Mode::kScript;
    config.script_url = command_line.GetSwitchValue(kProxyScriptSwitch);
  } else if (command_line.HasSwitch(kProxySwitch)) {
    config.mode = Mode::kFixedServers;
    config.rules = command_line.GetSwitchValue(kProxySwitch);
    config.bypass_list = command_line.GetSwitchValue(kProxyBypassSwitch);
  }
  return config;
}

}  // namespace host
