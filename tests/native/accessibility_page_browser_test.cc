// The accessibility page's own documents in a real headless browser (Debian's chromium, which
// scripts/test installs): the test serves the page's documents, its page data and the
// replies to its messages over HTTP on the loopback, from the host's own data source and
// message handler, and reads back the page as the browser built it: the window list and the
// tree dump of the window that the page's address names. Skipped when no browser is there.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/window_list.h"
#include "native/accessibility_page_texts.h"
#include "native/internal_page_factory.h"
#include "platform/content/internal_pages/internal_page.h"
#include "platform/content/internal_pages/scheme_registry.h"
#include "platform/content/pages/browsing_context.h"
#include "platform/content/pages/data_source.h"
#include "platform/content/pages/page.h"
#include "platform/content/resources/resource_bundle.h"
#include "platform/tasks/callbacks/bind.h"
#include "platform/tasks/files/temp_directory.h"
#include "platform/tasks/formats/json_reader.h"
#include "platform/tasks/formats/json_writer.h"
#include "platform/ui/views/accessibility_node.h"
#include "tests/native/data_source_fetch.h"
#include "tests/native/recording_window.h"
#include "tests/support/script_test_engine.h"
#include "tests/support/test_accessibility_node.h"

namespace host {
namespace {

using tasks::Value;

// A full path, because execv does not search PATH. It also serves as the browser's argv[0].
constexpr char kBrowser[] = "/usr/bin/chromium";

using Leaf = testing::TestAccessibilityNode;

// One HTTP/1.1 exchange per connection; enough for a browser that is told to close.
class PageServer {
 public:
  // Neither pointer is owned. The bridge keeps the address of calls_, so the server must be alive
  // and in place while the page handles messages.
  PageServer(content::DataSource* source, content::InternalPage* internal_page)
      : source_(source), internal_page_(internal_page) {
    internal_page_->set_script_bridge(tasks::BindRepeatable(
        [](Value::List* calls, const std::string& function, const Value& argument) {
          Value::Dictionary call;
          call.Set("function", Value(function));
          // The argument arrives as a const reference, so it is written to JSON and read back to
          // get a value that the list can own.
          std::string json;
          EXPECT_TRUE(tasks::WriteJson(argument, &json));
          call.Set("argument", std::move(*tasks::ReadJson(json)));
          calls->Append(Value(std::move(call)));
        },
        &calls_));
  }

  // The listening socket's port; 0 when it could not be made.
  int Listen() {
    // Close-on-exec keeps the listening socket out of the browser that is started later.
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The port stays 0, which lets the system pick a free one, so test runs side by side do not
    // collide.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The steps depend on one another and stop at the first that fails. getsockname comes last
    // because the address holds the chosen port only after bind.
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(listener_, 16) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      return 0;
    }
    return ntohs(address.sin_port);
  }
  ~PageServer() {
    if (listener_ >= 0) ::close(listener_);
  }
  [[nodiscard]] int listener() const { return listener_; }
  [[nodiscard]] const std::vector<std::string>& requests() const { return requests_; }

  // Handles one request from accept to close. accept4 blocks while no connection is waiting, so
  // the caller polls the listener first.
  void ServeOne() {
    const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) return;
    std::string request;
    char buffer[4096];
    size_t header_end = std::string::npos;
    // The number of body bytes to wait for, known once the header is complete.
    size_t wanted = 0;
    while (true) {
      const ssize_t got = ::read(connection, buffer, sizeof buffer);
      // The peer closed the connection or the read failed. The request is then handled with what
      // has arrived.
      if (got <= 0) break;
      request.append(buffer, static_cast<size_t>(got));
      if (header_end == std::string::npos) {
        // Searches all the text gathered so far, because the blank line may be split between two
        // reads.
        header_end = request.find("\r\n\r\n");
        if (header_end == std::string::npos) continue;
        // "Content-Length: " is 16 characters long, so the number starts at at + 16. A match
        // behind the header belongs to the body and does not count; without the field no body is
        // expected.
        const size_t at = request.find("Content-Length: ");
        wanted = at != std::string::npos && at < header_end
                     ? std::strtoul(request.c_str() + at + 16, nullptr, 10)
                     : 0;
      }
      // The 4 covers the blank line. With header_end at 100 and 42 body bytes, the request is
      // complete at 146 bytes.
      if (request.size() >= header_end + 4 + wanted) break;
    }
    const std::string line = request.substr(0, request.find("\r\n"));
    requests_.push_back(line);
    std::string status = "200 OK";
    std::string type = "text/html";
    std::string body;
    // For "GET /a11y-summary.json HTTP/1.1" the method is GET and the path is what lies between
    // the two spaces. The leading slash is then cut off because the data source's paths have none,
    // so "/" becomes the empty path of the main document.
    const size_t space = line.find(' ');
    const std::string method = line.substr(0, space);
    std::string path = line.substr(space + 1, line.find(' ', space + 1) - space - 1);
    path = path.substr(1);
    if (method == "POST" && path == "message") {
      type = "application/json";
      body = Answer(header_end == std::string::npos ? "" : request.substr(header_end + 4));
    } else {
      const std::optional<std::string> found = testing::Fetch(*source_, path);
      if (found) {
        body = *found;
        type = content::DataSource::GetMimeType(path);
      } else {
        status = "404 Not Found";
      }
    }
    // The length counts the bytes of the body. "Connection: close" tells the browser to open a new
    // connection for its next request, as this one is closed after the reply.
    const std::string response = "HTTP/1.1 " + status + "\r\nContent-Type: " + type +
                                 "\r\nContent-Length: " + std::to_string(body.size()) +
                                 "\r\nConnection: close\r\n\r\n" + body;
    // A write may take fewer bytes than it was given, so the loop goes on from where the last one
    // stopped and gives up on an error.
    size_t sent = 0;
    while (sent < response.size()) {
      const ssize_t wrote = ::write(connection, response.data() + sent, response.size() - sent);
      if (wrote <= 0) break;
      sent += static_cast<size_t>(wrote);
    }
    ::close(connection);
  }

 private:
  // {name, args} -> the message handled, then the script calls it made.
  std::string Answer(const std::string& body) {
    // Emptied first, so that the answer holds the calls of this message alone.
    calls_ = Value::List();
    std::optional<Value> message = tasks::ReadJson(body);
    const Value::Dictionary* const fields = message ? message->GetIfDictionary() : nullptr;
    const std::string* const name = fields != nullptr ? fields->FindString("name") : nullptr;
    const Value::List* const arguments = fields != nullptr ? fields->FindList("args") : nullptr;
    // A body that is not JSON, or lacks a text "name" or a list "args", reaches no handler and is
    // answered with an empty list.
    if (name != nullptr && arguments != nullptr) {
      // The bridge adds to calls_ while the handler runs. Only calls made before ProcessMessage
      // returns get into the answer.
      static_cast<void>(internal_page_->ProcessMessage(*name, *arguments));
    }
    std::string json;
    EXPECT_TRUE(tasks::WriteJson(Value(std::move(calls_)), &json));
    // The list was moved from above, so it is given a defined empty value again.
    calls_ = Value::List();
    return json;
  }

  content::DataSource* const source_;
  content::InternalPage* const internal_page_;
  int listener_ = -1;
  Value::List calls_;
  std::vector<std::string> requests_;
};

class AccessibilityPageBrowserTest : public testing::ScriptTest {};

TEST_F(AccessibilityPageBrowserTest, ShowsTheWindowListAndATreeDump) {
  if (::access(kBrowser, X_OK) != 0) {
    GTEST_SKIP() << kBrowser << " is not installed (scripts/test installs Debian's chromium "
                 << "for this test); the page was not loaded in a browser";
  }
  content::ResourceBundle& bundle = content::ResourceBundle::Shared();
  bundle.Clear();
  ASSERT_TRUE(bundle.AddDataPack(tasks::FilePath(APPHOST_RESOURCES_DIR "/resources.pak")));
  content::InternalPageControllerFactory::Register(&InterfaceObjectSingleton());
  content::SchemeRegistry::Get().RegisterInternalScheme(content::kInternalPageScheme);
  content::BrowsingContext context;
  content::Page page(&context);
  std::unique_ptr<content::InternalPage> internal_page =
      content::InternalPage::CreateForPage(&page, "apphost://accessibility/");
  ASSERT_NE(internal_page, nullptr);

  Leaf button({2, "button", "Save & close", {}});
  Leaf root({1, "window", "Editor", {}});
  root.children = {button.handle()};
  ui::PlatformWindow screen;
  screen.set_accessibility_root(root.handle());
  testing::RecordingWindow editor(script::ScriptDictionary::CreateEmpty(isolate()));
  testing::RecordingWindow other(script::ScriptDictionary::CreateEmpty(isolate()));
  editor.SetTitle("Editor window");
  other.SetTitle("Other window");
  editor.native_window = &screen;

  PageServer server(context.FindDataSource(accessibility_page::kHost), internal_page.get());
  const int port = server.Listen();
  ASSERT_NE(port, 0);
  tasks::TempDirectory profile;
  ASSERT_TRUE(profile.Create());
  const std::string url =
      "http://127.0.0.1:" + std::to_string(port) + "/#window=" + std::to_string(editor.id());
  const std::vector<std::string> argv = {kBrowser,
                                         "--headless",
                                         "--no-sandbox",
                                         "--disable-gpu",
                                         "--disable-dev-shm-usage",
                                         "--no-first-run",
                                         "--user-data-dir=" + profile.path().value(),
                                         "--virtual-time-budget=10000",
                                         "--dump-dom",
                                         url};

  int out[2];
  ASSERT_EQ(::pipe2(out, O_CLOEXEC), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDERR_FILENO);
    std::vector<char*> raw;
    for (const std::string& argument : argv) raw.push_back(const_cast<char*>(argument.c_str()));
    raw.push_back(nullptr);
    ::execv(kBrowser, raw.data());
    ::_exit(127);
  }
  ::close(out[1]);
  std::string dom;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  bool open = true;
  while (open && std::chrono::steady_clock::now() < deadline) {
    pollfd fds[2] = {{server.listener(), POLLIN, 0}, {out[0], POLLIN, 0}};
    if (::poll(fds, 2, 200) <= 0) continue;
    if ((fds[0].revents & POLLIN) != 0) server.ServeOne();
    if ((fds[1].revents & (POLLIN | POLLHUP)) != 0) {
      char buffer[4096];
      const ssize_t got = ::read(out[0], buffer, sizeof buffer);
      if (got > 0) {
        dom.append(buffer, static_cast<size_t>(got));
      } else {
        open = false;
      }
    }
  }
  ::close(out[0]);
  if (open) ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  content::InternalPageControllerFactory::Unregister(&InterfaceObjectSingleton());
  bundle.Clear();

  ASSERT_FALSE(open) << "the browser did not finish within 60 s";
  std::string served;
  for (const std::string& request : server.requests()) served += request + "\n";
  EXPECT_NE(served.find("GET /a11y-summary.json"), std::string::npos) << served;
  EXPECT_NE(served.find("POST /message"), std::string::npos) << served;
  const std::string editor_item = std::to_string(editor.id()) + ": Editor window";
  const std::string other_item = std::to_string(other.id()) + ": Other window";
  EXPECT_NE(dom.find(editor_item), std::string::npos) << dom;
  EXPECT_NE(dom.find(other_item), std::string::npos) << dom;
  EXPECT_NE(dom.find("Window " + std::to_string(editor.id()) + ": Editor window"),
            std::string::npos)
      << dom;
  EXPECT_NE(dom.find("role=window,name=Editor,\n++role=button,name=Save &amp; close,\n"),
            std::string::npos)
      << dom;
}

}  // namespace
}  // namespace host
