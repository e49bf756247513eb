// The control channels: a "quit" line ends up as a task on the main thread, the port serves
// only holders of its token, side by side and within limits, and its file cannot be turned
// against the user.
#include "platform/content/control/port_handler.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/content/control/control_handler.h"
#include "platform/content/control/control_lines.h"
#include "platform/tasks/callbacks/bind.h"
#include "platform/tasks/loop/main_thread.h"
#include "platform/tasks/loop/message_loop.h"
#include "platform/tasks/loop/run_loop.h"

namespace content {
namespace {

using std::chrono::milliseconds;

int ConnectToLoopback(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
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

void Send(int fd, const std::string& text) {
  ASSERT_EQ(::send(fd, text.data(), text.size(), MSG_NOSIGNAL), static_cast<ssize_t>(text.size()));
}

// True when the peer closes the connection within `time`.
bool ClosedWithin(int fd, milliseconds time) {
  pollfd entry = {fd, POLLIN, 0};
  if (::poll(&entry, 1, static_cast<int>(time.count())) <= 0) return false;
  char byte;
  return ::recv(fd, &byte, 1, 0) <= 0;
}

struct ControlFile {
  int port = 0;
  std::string token;
};

ControlFile ReadControlFile(const std::filesystem::path& directory) {
  ControlFile file;
  std::ifstream(directory / "control-port") >> file.port >> file.token;
  return file;
}

// A handler on port 0 in a fresh directory; quit lines count and end WaitForQuit.
class PortHandlerTest : public ::testing::Test {
 protected:
  PortHandlerTest()
      : directory_(std::filesystem::temp_directory_path() /
                   ("port-handler-" + std::to_string(::getpid()))) {
    tasks::MainThread::MarkCurrentThread();
    std::filesystem::remove_all(directory_);
  }
  ~PortHandlerTest() override {
    for (const int fd : peers_) ::close(fd);
    handler_.reset();
    std::filesystem::remove_all(directory_);
  }

  void StartHandler(ControlPortLimits limits = ControlPortLimits()) {
    handler_ = std::make_unique<PortHandler>(0, tasks::FilePath(directory_.string()),
                                             tasks::BindRepeatable(
                                                 [](PortHandlerTest* test) {
                                                   ++test->quits_;
                                                   if (test->run_loop_) test->run_loop_->Quit();
                                                 },
                                                 this),
                                             limits);
    ASSERT_TRUE(handler_->Start());
    file_ = ReadControlFile(directory_);
    ASSERT_EQ(file_.port, handler_->port());
  }

  int Connect() {
    const int fd = ConnectToLoopback(file_.port);
    if (fd >= 0) peers_.push_back(fd);
    return fd;
  }

  // Runs the main loop until a quit arrives or `time` passes; true when one arrived.
  bool WaitForQuit(milliseconds time = milliseconds(5'000)) {
    const int before = quits_;
    tasks::RunLoop run_loop;
    run_loop_ = &run_loop;
    tasks::MainThread::PostDelayedTask(
        tasks::SourceLocation::Current(),
        tasks::BindRunOnce([](tasks::RepeatableClosure quit) { quit.Run(); },
                           run_loop.QuitClosure()),
        time);
    run_loop.Run();
    run_loop_ = nullptr;
    return quits_ > before;
  }

  tasks::MessageLoop loop_;
  const std::filesystem::path directory_;
  std::unique_ptr<PortHandler> handler_;
  ControlFile file_;
  std::vector<int> peers_;
  int quits_ = 0;
  tasks::RunLoop* run_loop_ = nullptr;
};

TEST_F(PortHandlerTest, TokenThenQuitRunsTheCallbackOnTheMainThread) {
  StartHandler();
  EXPECT_EQ(file_.token.size(), 32u);
  const int peer = Connect();
  ASSERT_GE(peer, 0);
  // Other lines, and a line split over two writes, are read but only "quit" acts.
  Send(peer, file_.token + "\r\nhello\nqu");
  Send(peer, "it\r\n");
  EXPECT_TRUE(WaitForQuit());
  EXPECT_EQ(quits_, 1);
}

// Stands for a process of another local user, which cannot read the file.
TEST_F(PortHandlerTest, ConnectionWithoutTheTokenIsClosedAndCannotQuit) {
  StartHandler();
  for (const std::string& first :
       {std::string("quit\n"), std::string("0123\nquit\n"), file_.token.substr(1) + "\nquit\n",
        // The token with more after it is another text, not the token.
        file_.token + "0\nquit\n", file_.token + file_.token + "\nquit\n",
        std::string(5'000, 'x') + "\n" + file_.token + "\nquit\n"}) {
    const int peer = Connect();
    ASSERT_GE(peer, 0);
    Send(peer, first);
    EXPECT_TRUE(ClosedWithin(peer, milliseconds(5'000))) << first.substr(0, 20);
  }
  EXPECT_FALSE(WaitForQuit(milliseconds(200)));
  // A fresh token for each start: a reader of an old file gains nothing.
  const std::string old_token = file_.token;
  handler_->Stop();
  StartHandler();
  EXPECT_NE(file_.token, old_token);
}

TEST_F(PortHandlerTest, IdleAndCrowdingPeersDoNotDelayAnotherConnection) {
  StartHandler();
  // A silent connection, one that sends its token byte by byte and never ends it, and enough
  // idle ones to fill the cap many times over.
  ASSERT_GE(Connect(), 0);
  const int slow = Connect();
  ASSERT_GE(slow, 0);
  Send(slow, file_.token.substr(0, 3));
  for (int i = 0; i < 200; ++i) ASSERT_GE(Connect(), 0);
  const int peer = Connect();
  ASSERT_GE(peer, 0);
  Send(peer, file_.token + "\nquit\n");
  // Within the token's own time: waiting on any of the others would take longer.
  EXPECT_TRUE(WaitForQuit(ControlPortLimits().token_time));
}

TEST_F(PortHandlerTest, SilentConnectionsAreClosedWhenTheirTimeIsUp) {
  StartHandler({.token_time = milliseconds(100), .idle_time = milliseconds(300)});
  const int silent = Connect();
  const int dripping = Connect();
  const int idle = Connect();
  ASSERT_GE(silent, 0);
  ASSERT_GE(dripping, 0);
  ASSERT_GE(idle, 0);
  // The token's time runs from the connection, not from the last byte.
  Send(dripping, file_.token.substr(0, 1));
  Send(idle, file_.token + "\n");
  EXPECT_TRUE(ClosedWithin(silent, milliseconds(2'000)));
  EXPECT_TRUE(ClosedWithin(dripping, milliseconds(2'000)));
  // Past the token's time a connection that has sent it stays, until its own idle time.
  EXPECT_FALSE(ClosedWithin(idle, milliseconds(50)));
  EXPECT_TRUE(ClosedWithin(idle, milliseconds(2'000)));
}

TEST_F(PortHandlerTest, FullOfConnectionsThatSentTheTokenRefusesANewOne) {
  StartHandler({.connections = 2});
  for (int i = 0; i < 2; ++i) {
    const int peer = Connect();
    ASSERT_GE(peer, 0);
    // A quit that arrives shows the token was read before the next peer comes.
    Send(peer, file_.token + "\nquit\n");
    ASSERT_TRUE(WaitForQuit());
  }
  const int probe = Connect();
  ASSERT_GE(probe, 0);
  EXPECT_TRUE(ClosedWithin(probe, milliseconds(2'000)));
  Send(peers_[0], "quit\n");
  EXPECT_TRUE(WaitForQuit());
}

TEST_F(PortHandlerTest, OverLongLineIsDiscardedUpToItsNewline) {
  StartHandler();
  const int peer = Connect();
  ASSERT_GE(peer, 0);
  Send(peer, file_.token + "\n" + std::string(4'608, 'j') + "quit\n");
  EXPECT_FALSE(WaitForQuit(milliseconds(300)));
  // The connection goes on after the discarded line.
  Send(peer, "quit\n");
  EXPECT_TRUE(WaitForQuit());
}

TEST_F(PortHandlerTest, FileIsPrivateNeverFollowsALinkAndGoesAtStop) {
  std::filesystem::create_directories(directory_);
  const std::filesystem::path target = directory_ / "target";
  std::ofstream(target) << "keep";
  std::filesystem::create_symlink(target, directory_ / "control-port");
  const mode_t umask = ::umask(0);
  StartHandler();
  ::umask(umask);
  const std::filesystem::path file = directory_ / "control-port";
  EXPECT_FALSE(std::filesystem::is_symlink(file));
  std::string kept;
  std::ifstream(target) >> kept;
  EXPECT_EQ(kept, "keep");
  struct stat status {};
  ASSERT_EQ(::lstat(file.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0600u);
  handler_->Stop();
  EXPECT_FALSE(std::filesystem::exists(file));
  // Only the temporary name was ever made beside it.
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(directory_)) {
    ++entries;
  }
  EXPECT_EQ(entries, 1u);
}

TEST_F(PortHandlerTest, UnusableDirectoryKeepsThePortClosed) {
  std::filesystem::create_directories(directory_.parent_path());
  std::ofstream(directory_) << "a file, not a directory";
  PortHandler handler(0, tasks::FilePath(directory_.string()), tasks::RepeatableClosure());
  EXPECT_FALSE(handler.Start());
  EXPECT_EQ(handler.port(), 0);
  std::filesystem::remove(directory_);
}

TEST(PortHandlerLimitsTest, RefusesPortsOutOfRange) {
  PortHandler handler(70000, tasks::FilePath(std::filesystem::temp_directory_path().string()),
                      tasks::RepeatableClosure());
  EXPECT_FALSE(handler.Start());
}

struct LinesCase {
  const char* name;
  std::vector<std::string> feeds;
  // "<long>" stands for a discarded line.
  std::vector<std::string> lines;
};

class ControlLinesTest : public ::testing::TestWithParam<LinesCase> {};

TEST_P(ControlLinesTest, SplitsAndDiscards) {
  ControlLines lines;
  std::vector<std::string> seen;
  for (const std::string& feed : GetParam().feeds) {
    EXPECT_TRUE(lines.Feed(feed, [&seen](std::optional<std::string_view> line) {
      seen.emplace_back(line ? std::string(*line) : "<long>");
      return true;
    }));
  }
  EXPECT_EQ(seen, GetParam().lines);
}

const std::string kFull(ControlLines::kMaxLineLength, 'a');

INSTANTIATE_TEST_SUITE_P(
    Cases, ControlLinesTest,
    ::testing::Values(LinesCase{"Plain", {"quit\nb\r\nc"}, {"quit", "b"}},
                      LinesCase{"SplitOverFeeds", {"qu", "it", "\n"}, {"quit"}},
                      LinesCase{"EmptyLines", {"\n\r\n"}, {"", ""}},
                      LinesCase{"AtTheCap", {kFull + "\n", kFull + "\r\n"}, {kFull, kFull}},
                      LinesCase{"OverTheCapWithItsTail",
                                {std::string(4'608, 'j') + "quit\nquit\n"},
                                {"<long>", "quit"}},
                      LinesCase{"OneOver", {kFull + "a\n", kFull + "\r\r\n"}, {"<long>", "<long>"}},
                      LinesCase{
                          "OverTheCapOverFeeds",
                          {std::string(3'000, 'j'), std::string(3'000, 'j'), "quit", "\nquit\n"},
                          {"<long>", "quit"}}),
    [](const auto& info) { return info.param.name; });

TEST(ControlLinesStopTest, StopsAtTheFirstRefusedLine) {
  ControlLines lines;
  int seen = 0;
  EXPECT_FALSE(
      lines.Feed("a\nb\nc\n", [&seen](std::optional<std::string_view>) { return ++seen < 2; }));
  EXPECT_EQ(seen, 2);
}

TEST(ControlHandlerTest, StdinQuitsOnlyOnAWholeQuitLine) {
  tasks::MainThread::MarkCurrentThread();
  tasks::MessageLoop loop;
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  int quits = 0;
  tasks::RunLoop run_loop;
  ControlHandler handler(fds[0], tasks::BindRepeatable(
                                     [](int* quits, tasks::RepeatableClosure quit) {
                                       ++*quits;
                                       quit.Run();
                                     },
                                     &quits, run_loop.QuitClosure()));
  ASSERT_TRUE(handler.Start());
  const std::string text = std::string(4'608, 'j') + "quit\nquit\n";
  ASSERT_EQ(::write(fds[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
  run_loop.Run();
  // Stopping while the input stays open ends the reader; nothing else was posted.
  handler.Stop();
  tasks::RunLoop().RunUntilIdle();
  EXPECT_EQ(quits, 1);
  ::close(fds[0]);
  ::close(fds[1]);
}

}  // namespace
}  // namespace content
