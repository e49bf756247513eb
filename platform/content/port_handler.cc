/*
 * Serves the control port from one background thread. Start binds and listens before it hands
 * Serve to that thread. Serve then waits on the listening socket and the stop descriptor together,
 * and finishes reading one connection before it accepts the next. Both threads use listen_fd_,
 * which is set before the thread starts and closed after it has stopped.
 */
#include "platform/content/port_handler.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>

#include "platform/content/line_channel.h"

namespace content {
namespace {

constexpr int kAcceptRetryMs = 100;

}  // namespace

PortHandler::PortHandler(int port, std::filesystem::path directory,
                         tasks::RepeatableClosure on_quit)
    : port_(port), directory_(std::move(directory)), on_quit_(std::move(on_quit)) {}

PortHandler::~PortHandler() { Stop(); }

bool PortHandler::Start() {
  if (server_.running()) return true;
  if (port_ < 0 || port_ > 65535) return false;
  listen_fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listen_fd_ < 0) return false;
  // Lets a restart bind the port while old connections on it are still in TIME_WAIT.
  const int reuse = 1;
  ::setsockopt(listen_fd_, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port_));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (::bind(listen_fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listen_fd_, 4) != 0 ||
      ::getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
      !server_.Start([this](int stop_fd) { Serve(stop_fd); })) {
    ::close(listen_fd_);
    listen_fd_ = -1;
    return false;
  }
  // The kernel's choice replaces a requested 0: if it picked 40001, port() returns 40001, and a
  // Start after Stop asks for 40001 again.
  port_ = ntohs(address.sin_port);
  std::error_code error;
  std::filesystem::create_directories(directory_, error);
  std::ofstream(directory_ / "control-port") << port_ << '\n';
  return true;
}

void PortHandler::Stop() {
  if (!server_.running()) return;
  // The thread must be joined before the close, or Serve could poll a closed or reused descriptor.
  server_.Stop();
  ::close(listen_fd_);
  listen_fd_ = -1;
}

void PortHandler::Serve(int stop_fd) {
  for (;;) {
    pollfd fds[2] = {{listen_fd_, POLLIN, 0}, {stop_fd, POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    // Checked before accepting, so a stop wins over a connection that is ready at the same time.
    if (fds[1].revents != 0) return;
    const int peer = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (peer < 0) {
      // Out of descriptors the pending connection stays readable; waiting a little, still
      // ready to stop, keeps this thread from spinning until some are freed.
      if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
        pollfd stop = {stop_fd, POLLIN, 0};
        if (::poll(&stop, 1, kAcceptRetryMs) > 0) return;
      }
      continue;
    }
    LineChannel channel(peer, stop_fd, on_quit_);
    const bool stopped = channel.ReadUntilEnd();
    ::close(peer);
    if (stopped) return;
  }
}

}  // namespace content
