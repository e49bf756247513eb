// ProxyConfig: how the process reaches the network, as the command line asks. The first of
// these switches that is present decides: --no-proxy, --proxy-auto-detect,
// --proxy-script=<url>, --proxy=<rules> (with --proxy-bypass=<list>). Without any the
// system's settings apply. A plain value.
#pragma once

#include <string>

namespace tasks {
class CommandLine;
}

namespace host {

inline constexpr char kNoProxySwitch[] = "no-proxy";
inline constexpr char kProxyAutoDetectSwitch[] = "proxy-auto-detect";
inline constexpr char kProxyScriptSwitch[] = "proxy-script";
inline constexpr char kProxySwitch[] = "proxy";
inline constexpr char kProxyBypassSwitch[] = "proxy-bypass";

struct ProxyConfig {
  enum class Mode { kSystem, kDirect, kAutoDetect, kScript, kFixedServers };

  Mode mode = Mode::kSystem;
  std::string script_url;   // kScript
  std::string rules;        // kFixedServers
  std::string bypass_list;  // kFixedServers

  [[nodiscard]] static ProxyConfig FromCommandLine(const tasks::CommandLine& command_line);
};

}  // namespace host
