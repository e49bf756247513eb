// XvfbServer: a private virtual X server for tests that need a display. Start picks a free
// display number (the server chooses it and reports it back), and the server is stopped when
// the object is destroyed. One owner; the thread that started it.
#pragma once

#include <sys/types.h>

#include <string>

namespace host::testing {

class XvfbServer {
 public:
  XvfbServer() = default;
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;
  ~XvfbServer();

  // False when Xvfb cannot be started or reports no display within 20 s.
  [[nodiscard]] bool Start();
  // Start on a display between :200 and :900 picked at random, away from the low numbers that
  // other servers take as the first free one: the display then stays free between Stop and
  // Restart.
  [[nodiscard]] bool StartOnRandomDisplay();
  // Ends the server at once; clients see their connection fail.
  void Stop();
  // Stops the server and starts a new one on the same display; false as for Start.
  [[nodiscard]] bool Restart();

  // ":N"; empty before Start.
  [[nodiscard]] const std::string& display() const { return display_; }

 private:
  // `display` is ":N", or empty for any free one.
  bool Launch(const std::string& display);

  pid_t pid_ = -1;
  std::string display_;
};

}  // namespace host::testing
