/*
 * Claims an unused display number by binding its abstract Unix socket, then answers connections
 * from a background thread with the bytes given at construction. Start has the listener and the
 * display name ready before it launches Serve. The destructor wakes Serve through the stop_ pipe
 * and joins it before it closes the descriptors that both threads use.
 */
#include "tests/support/fake_x_server.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <utility>

namespace host::testing {

FakeXServer::FakeXServer(std::vector<uint8_t> answer) : answer_(std::move(answer)) {}

FakeXServer::~FakeXServer() {
  if (thread_.joinable()) {
    [[maybe_unused]] const ssize_t written = write(stop_[1], "x", 1);
    thread_.join();
  }
  for (const int fd : {listener_, stop_[0], stop_[1]}) {
    if (fd >= 0) close(fd);
  }
}

bool FakeXServer::Start() {
  if (pipe(stop_) != 0) return false;
  std::mt19937 random(std::random_device{}());
  for (int tries = 0; tries < 50; ++tries) {
    // The remainder runs from 0 to 700, so the number lies between 200 and 900, both included.
    const int number = 200 + static_cast<int>(random() % 701);
    // A display with a real server has its lock file or its socket file.
    char lock[32];
    char name[32];
    std::snprintf(lock, sizeof lock, "/tmp/.X%d-lock", number);
    const int name_length = std::snprintf(name, sizeof name, "/tmp/.X11-unix/X%d", number);
    if (std::filesystem::exists(lock) || std::filesystem::exists(name)) continue;
    // xcb tries the abstract name first; holding it makes the display ours.
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A zero first byte marks an abstract name, so the text starts at the second byte. Its length
    // is passed exactly, without a terminator: 19 characters for display 250.
    std::memcpy(address.sun_path + 1, name, static_cast<size_t>(name_length));
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 +
                                               static_cast<size_t>(name_length));
    // The bind fails when another process holds the name; the next try draws a new number.
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0 || listen(fd, 8) != 0) {
      close(fd);
      continue;
    }
    listener_ = fd;
    // Cuts the folder off and turns the X into a colon: "X250" becomes ":250".
    display_ = name + std::strlen("/tmp/.X11-unix/");
    display_[0] = ':';
    thread_ = std::thread(&FakeXServer::Serve, this);
    return true;
  }
  return false;
}

void FakeXServer::Serve() {
  std::vector<int> clients;
  for (;;) {
    pollfd fds[2] = {{listener_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
    if (poll(fds, 2, -1) < 0 || fds[1].revents != 0) break;
    const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) continue;
    clients.push_back(client);
    if (answer_.empty()) continue;
    // An answer before the client's set-up request would reach it as a reply to nothing.
    pollfd request = {client, POLLIN, 0};
    char buffer[4096];
    // Clients are served one at a time: a silent one holds up the next one, and the stop byte, for
    // up to 5000 ms, and then gets the answer anyway.
    if (poll(&request, 1, 5000) == 1) {
      [[maybe_unused]] const ssize_t read_bytes = read(client, buffer, sizeof buffer);
    }
    [[maybe_unused]] const ssize_t written = write(client, answer_.data(), answer_.size());
  }
  for (const int client : clients) close(client);
}

}  // namespace host::testing
