// The stand-in control handlers: a "quit" line ends up as a task on the main thread.
#include "platform/content/port_handler.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/content/control_handler.h"
#include "platform/tasks/bind.h"
#include "platform/tasks/main_thread.h"
#include "platform/tasks/message_loop.h"
#include "platform/tasks/run_loop.h"

namespace content {
namespace {

int ConnectToLoopback(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

TEST(PortHandlerTest, QuitLineRunsTheCallbackOnTheMainThread) {
  tasks::MainThread::MarkCurrentThread();
  tasks::MessageLoop loop;
  tasks::RunLoop run_loop;
  const std::filesystem::path directory =
      std::filesystem::temp_directory_path() / ("port-handler-" + std::to_string(::getpid()));
  bool ran_on_main = false;
  PortHandler handler(0, directory,
                      tasks::BindRepeatable(
                          [](bool* on_main, tasks::RepeatableClosure quit) {
                            *on_main = tasks::MainThread::IsCurrent();
                            quit.Run();
                          },
                          &ran_on_main, run_loop.QuitClosure()));
  ASSERT_TRUE(handler.Start());
  ASSERT_GT(handler.port(), 0);
  int written_port = 0;
  std::ifstream(directory / "control-port") >> written_port;
  EXPECT_EQ(written_port, handler.port());

  const int peer = ConnectToLoopback(handler.port());
  ASSERT_GE(peer, 0);
  // Other lines, and a line split over two writes, are read but only "quit" acts.
  const std::string first = "hello\nqu";
  const std::string second = "it\r\n";
  ASSERT_EQ(::write(peer, first.data(), first.size()), static_cast<ssize_t>(first.size()));
  ASSERT_EQ(::write(peer, second.data(), second.size()), static_cast<ssize_t>(second.size()));
  run_loop.Run();
  EXPECT_TRUE(ran_on_main);
  ::close(peer);
  handler.Stop();
  std::filesystem::remove_all(directory);
}

TEST(PortHandlerTest, RefusesPortsOutOfRange) {
  PortHandler handler(70000, std::filesystem::temp_directory_path(), tasks::RepeatableClosure());
  EXPECT_FALSE(handler.Start());
}

TEST(ControlHandlerTest, StopsWhileTheInputStaysOpen) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  ControlHandler handler(fds[0], tasks::RepeatableClosure());
  ASSERT_TRUE(handler.Start());
  handler.Stop();
  ::close(fds[0]);
  ::close(fds[1]);
}

}  // namespace
}  // namespace content
