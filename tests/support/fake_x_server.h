// FakeXServer: a server on the X socket of a free display that accepts every connection, writes
// the same fixed answer to each (nothing at all, junk, a damaged set-up) and then stays silent
// with the connection open, for tests of clients that must not hang on such a server. It serves
// on a thread of its own until it is destroyed. One owner; the thread that started it.
#pragma once

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace host::testing {

class FakeXServer {
 public:
  explicit FakeXServer(std::vector<uint8_t> answer);
  FakeXServer(const FakeXServer&) = delete;
  FakeXServer& operator=(const FakeXServer&) = delete;
  ~FakeXServer();

  // Listens on a free display between :200 and :900; false when none can be had.
  [[nodiscard]] bool Start();
  // ":N"; empty before Start.
  [[nodiscard]] const std::string& display() const { return display_; }

 private:
  void Serve();

  const std::vector<uint8_t> answer_;
  int listener_ = -1;
  int stop_[2] = {-1, -1};
  std::thread thread_;
  std::string display_;
};

}  // namespace host::testing
