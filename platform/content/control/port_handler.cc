/*
 * Serves control connections on a libuv loop and acts on a connection's "quit" lines only after
 * its token line. Start binds the listener, writes the port file and only then hands the Server to
 * the thread; Stop undoes this in the order thread, server, file. Inside the loop Accept arms a
 * timer and starts reading, and Read feeds the bytes to the connection's ControlLines. Refusal,
 * timeout, end of input and shutdown meet in Close.
 */
#include "platform/content/control/port_handler.h"

#include <arpa/inet.h>
#include <uv.h>

#include <list>
#include <optional>
#include <string>
#include <string_view>

#include "platform/content/control/control_lines.h"
#include "platform/content/control/control_port_file.h"
#include "platform/tasks/logging/log_message.h"
#include "platform/tasks/loop/main_thread.h"

namespace content {
namespace {

constexpr int kBacklog = 64;

// Compares in time that does not depend on where the texts first differ.
bool SameToken(std::string_view line, std::string_view token) {
  if (line.size() != token.size()) return false;
  unsigned char difference = 0;
  for (std::size_t i = 0; i < token.size(); ++i) {
    difference |= static_cast<unsigned char>(line[i] ^ token[i]);
  }
  return difference == 0;
}

uv_handle_t* AsHandle(auto* handle) { return reinterpret_cast<uv_handle_t*>(handle); }

}  // namespace

// The loop, the listening socket and the connections. Made and bound on the main thread;
// from Run on, touched only by the handler's thread.
class PortHandler::Server {
 public:
  Server(std::string token, tasks::RepeatableClosure on_quit, ControlPortLimits limits)
      : token_(std::move(token)), on_quit_(std::move(on_quit)), limits_(limits) {
    uv_loop_init(&loop_);
    uv_tcp_init(&loop_, &listener_);
    listener_.data = this;
  }
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;
  // Also closes a listener that never got to Run, as when the port file could not be written. The
  // loop is run once more because uv_close only finishes inside it, and uv_loop_close refuses a
  // loop that still has handles.
  ~Server() {
    if (!uv_is_closing(AsHandle(&listener_))) uv_close(AsHandle(&listener_), nullptr);
    uv_run(&loop_, UV_RUN_DEFAULT);
    uv_loop_close(&loop_);
  }

  // The port bound, or a negative libuv error.
  int Listen(int port) {
    sockaddr_in address{};
    uv_ip4_addr("127.0.0.1", port, &address);
    int result = uv_tcp_bind(&listener_, reinterpret_cast<const sockaddr*>(&address), 0);
    if (result == 0)
      result = uv_listen(reinterpret_cast<uv_stream_t*>(&listener_), kBacklog, &OnConnection);
    if (result != 0) return result;
    // With port 0 the system picks the port, so the number is read back from the socket.
    int length = sizeof address;
    result = uv_tcp_getsockname(&listener_, reinterpret_cast<sockaddr*>(&address), &length);
    return result == 0 ? ntohs(address.sin_port) : result;
  }

  // Serves until the stop descriptor becomes readable, then closes everything.
  void Run(int stop_fd) {
    uv_poll_init(&loop_, &stop_, stop_fd);
    stop_.data = this;
    uv_poll_start(&stop_, UV_READABLE,
                  [](uv_poll_t* poll, int, int) { static_cast<Server*>(poll->data)->Shut(); });
    uv_run(&loop_, UV_RUN_DEFAULT);
  }

 private:
  // Freed by its own close callbacks rather than by the list, which only points at it: libuv uses
  // the two handles inside until both callbacks have run.
  struct Connection {
    explicit Connection(Server* owner) : server(owner) {}

    Server* const server;
    uv_tcp_t socket{};
    uv_timer_t timer{};
    ControlLines lines;
    bool authenticated = false;
    bool closing = false;
    int open_handles = 2;
    std::list<Connection*>::iterator position;
    char buffer[1024]{};
  };

  static void OnConnection(uv_stream_t* listener, int status) {
    if (status != 0) return;
    static_cast<Server*>(listener->data)->Accept();
  }

  void Accept() {
    // Both handles are set up and the connection listed before the first check that can fail,
    // since Close takes it off the list and closes both.
    auto* const connection = new Connection(this);
    uv_tcp_init(&loop_, &connection->socket);
    uv_timer_init(&loop_, &connection->timer);
    connection->socket.data = connection;
    connection->timer.data = connection;
    connection->position = connections_.insert(connections_.end(), connection);
    if (uv_accept(reinterpret_cast<uv_stream_t*>(&listener_),
                  reinterpret_cast<uv_stream_t*>(&connection->socket)) != 0 ||
        !MakeRoom()) {
      Close(connection);
      return;
    }
    // Read does not restart this timer before the token is accepted, so sending a few bytes at a
    // time gains no extra time.
    Arm(connection, limits_.token_time);
    uv_read_start(
        reinterpret_cast<uv_stream_t*>(&connection->socket),
        [](uv_handle_t* handle, std::size_t, uv_buf_t* buffer) {
          auto* const connection = static_cast<Connection*>(handle->data);
          *buffer = uv_buf_init(connection->buffer, sizeof connection->buffer);
        },
        [](uv_stream_t* stream, ssize_t got, const uv_buf_t* buffer) {
          auto* const connection = static_cast<Connection*>(stream->data);
          connection->server->Read(connection, got, buffer->base);
        });
  }

  // Counts the newest connection, already in the list. False when every other one has sent
  // the token, which keeps them.
  bool MakeRoom() {
    // With a limit of 16, the 17th connection makes the size 17 and the search begins; the newest
    // is skipped because it has not sent a token either.
    if (connections_.size() <= limits_.connections) return true;
    for (Connection* const connection : connections_) {
      if (!connection->authenticated && connection != connections_.back()) {
        Close(connection);
        // Returns at once, because Close has erased the entry the loop stands on.
        return true;
      }
    }
    return false;
  }

  void Read(Connection* connection, ssize_t got, const char* bytes) {
    if (got == 0) return;
    if (got < 0) {
      Close(connection);
      return;
    }
    const bool open = connection->lines.Feed(
        std::string_view(bytes, static_cast<std::size_t>(got)),
        [this, connection](std::optional<std::string_view> line) {
          if (!connection->authenticated) {
            // An over-long first line arrives as std::nullopt and counts as a wrong token.
            // Returning false also drops what followed in the same read, while a "quit" right
            // after a good token line is served from it.
            connection->authenticated = line && SameToken(*line, token_);
            return connection->authenticated;
          }
          if (line == kQuitCommand) {
            tasks::MainThread::PostTask(tasks::SourceLocation::Current(), on_quit_);
          }
          return true;
        });
    if (!open) {
      Close(connection);
      return;
    }
    // Starting a running timer again replaces its deadline, so even part of a line counts as
    // activity.
    if (connection->authenticated) Arm(connection, limits_.idle_time);
  }

  static void Arm(Connection* connection, std::chrono::milliseconds time) {
    uv_timer_start(
        &connection->timer,
        [](uv_timer_t* timer) {
          auto* const connection = static_cast<Connection*>(timer->data);
          connection->server->Close(connection);
        },
        static_cast<std::uint64_t>(time.count()), 0);
  }

  void Close(Connection* connection) {
    if (connection->closing) return;
    connection->closing = true;
    // Off the list now, so it no longer counts towards the limit, while its memory stays until
    // open_handles goes from 2 to 0.
    connections_.erase(connection->position);
    const auto closed = [](uv_handle_t* handle) {
      auto* const connection = static_cast<Connection*>(handle->data);
      if (--connection->open_handles == 0) delete connection;
    };
    uv_close(AsHandle(&connection->socket), closed);
    uv_close(AsHandle(&connection->timer), closed);
  }

  void Shut() {
    // An active handle would keep uv_run going, so the poll on the stop descriptor goes too.
    uv_close(AsHandle(&stop_), nullptr);
    uv_close(AsHandle(&listener_), nullptr);
    while (!connections_.empty()) Close(connections_.front());
  }

  const std::string token_;
  const tasks::RepeatableClosure on_quit_;
  const ControlPortLimits limits_;
  uv_loop_t loop_;
  uv_tcp_t listener_;
  uv_poll_t stop_;
  // Open connections, oldest first.
  std::list<Connection*> connections_;
};

PortHandler::PortHandler(int port, tasks::FilePath directory, tasks::RepeatableClosure on_quit,
                         ControlPortLimits limits)
    : port_(port),
      directory_(std::move(directory)),
      on_quit_(std::move(on_quit)),
      limits_(limits) {}

PortHandler::~PortHandler() { Stop(); }

bool PortHandler::Start() {
  if (thread_.running()) return true;
  if (port_ < 0 || port_ > 65535) return false;
  std::string token = ControlPortFile::MakeToken();
  if (token.empty()) {
    TASKS_LOG(kError) << "control port not opened: the system's random source gave nothing";
    return false;
  }
  auto server = std::make_unique<Server>(token, on_quit_, limits_);
  const int bound = server->Listen(port_);
  if (bound < 0) {
    TASKS_LOG(kError) << "could not listen on 127.0.0.1:" << port_ << ": " << uv_strerror(bound);
    return false;
  }
  file_ = ControlPortFile::Write(directory_, bound, token);
  if (!file_) return false;
  // The raw pointer stays valid when server is moved into server_, as the object itself does not
  // move.
  Server* const serving = server.get();
  if (!thread_.Start([serving](int stop_fd) { serving->Run(stop_fd); })) {
    file_.reset();
    return false;
  }
  server_ = std::move(server);
  // A Start after a Stop asks for this port again, even if the first one was given 0.
  port_ = bound;
  return true;
}

void PortHandler::Stop() {
  // The join comes first, because the Server's destructor runs the loop on this thread.
  thread_.Stop();
  server_.reset();
  file_.reset();
}

}  // namespace content
