#include "platform/ui/shortcuts/x_server_connector.h"

#include <pthread.h>
#include <signal.h>

#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <string>
#include <utility>

#include "platform/ui/base/toolkit_libraries.h"

namespace ui {

struct XServerConnector::Attempt {
  explicit Attempt(std::string display) : display(std::move(display)) {}

  const std::string display;  // the helper thread's own copy of DISPLAY
  std::mutex lock;
  std::condition_variable finished;
  bool done = false;                       // guarded by lock
  bool abandoned = false;                  // guarded by lock
  xcb_connection_t* connection = nullptr;  // guarded by lock; owned until taken
  int screen = 0;                          // guarded by lock
};

namespace {

void* RunAttempt(void* argument) {
  const std::unique_ptr<std::shared_ptr<XServerConnector::Attempt>> owned(
      static_cast<std::shared_ptr<XServerConnector::Attempt>*>(argument));
  XServerConnector::Attempt& attempt = **owned;
  int screen = 0;
  xcb_connection_t* const connection = Xcb()->xcb_connect(attempt.display.c_str(), &screen);
  {
    const std::lock_guard hold(attempt.lock);
    if (!attempt.abandoned) {
      attempt.connection = connection;
      attempt.screen = screen;
      attempt.done = true;
      attempt.finished.notify_one();
      return nullptr;
    }
  }
  Xcb()->xcb_disconnect(connection);
  return nullptr;
}

// False when no thread could be started.
bool StartAttempt(const std::shared_ptr<XServerConnector::Attempt>& attempt) {
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) return false;
  pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
  // The process's signals stay with its other threads; the helper inherits this mask.
  sigset_t all;
  sigset_t previous;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &previous);
  auto* const argument = new std::shared_ptr<XServerConnector::Attempt>(attempt);
  pthread_t thread;
  const bool started = pthread_create(&thread, &attributes, &RunAttempt, argument) == 0;
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  pthread_attr_destroy(&attributes);
  if (!started) delete argument;
  return started;
}

// The root window of screen `screen_number`, or XCB_NONE when the set-up lacks it. The set-up
// comes from the server as it stands: every record is checked to lie inside it before it is
// read.
xcb_window_t FindRoot(xcb_connection_t* connection, int screen_number) {
  const xcb_setup_t* const setup = Xcb()->xcb_get_setup(connection);
  const auto begin = reinterpret_cast<uintptr_t>(setup);
  // An 8-byte head, then `length` words.
  const uintptr_t end = begin + 8u + setup->length * 4u;
  const auto fits = [&](uintptr_t at, size_t size) {
    return at >= begin && at <= end && size <= end - at;
  };
  if (!fits(begin, sizeof(xcb_setup_t))) return XCB_NONE;
  xcb_screen_iterator_t screens = Xcb()->xcb_setup_roots_iterator(setup);
  for (int index = 0;; ++index) {
    const auto at = reinterpret_cast<uintptr_t>(screens.data);
    if (screens.rem <= 0 || !fits(at, sizeof(xcb_screen_t))) return XCB_NONE;
    if (index == screen_number) return screens.data->root;
    // The next screen starts after this one's depths and their visuals.
    uintptr_t next = at + sizeof(xcb_screen_t);
    for (int i = 0; i < screens.data->allowed_depths_len; ++i) {
      if (!fits(next, sizeof(xcb_depth_t))) return XCB_NONE;
      next += sizeof(xcb_depth_t) +
              reinterpret_cast<const xcb_depth_t*>(next)->visuals_len * sizeof(xcb_visualtype_t);
    }
    if (!fits(next, 0)) return XCB_NONE;
    Xcb()->xcb_screen_next(&screens);
  }
}

XServerConnector::Result Unconnected(XServerConnector::Status status) {
  XServerConnector::Result result;
  result.status = status;
  return result;
}

}  // namespace

XServerConnector::~XServerConnector() {
  if (!pending_) return;
  xcb_connection_t* arrived = nullptr;
  {
    const std::lock_guard hold(pending_->lock);
    pending_->abandoned = true;
    arrived = std::exchange(pending_->connection, nullptr);
  }
  if (arrived != nullptr) Xcb()->xcb_disconnect(arrived);
}

XServerConnector::Result XServerConnector::Connect(std::chrono::milliseconds deadline) {
  if (pending_) {
    std::shared_ptr<Attempt> late = std::move(pending_);
    {
      const std::lock_guard hold(late->lock);
      if (!late->done) {
        pending_ = std::move(late);
        return Unconnected(Status::kNoAnswer);
      }
    }
    // It arrived after its deadline; a failed one is tried again below.
    Result result = Take(*late);
    if (result.status != Status::kFailed) return result;
  }
  const char* const display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') return Unconnected(Status::kFailed);
  auto attempt = std::make_shared<Attempt>(display);
  if (!StartAttempt(attempt)) return Unconnected(Status::kFailed);
  {
    std::unique_lock hold(attempt->lock);
    if (!attempt->finished.wait_for(hold, deadline, [&] { return attempt->done; })) {
      pending_ = std::move(attempt);
      return Unconnected(Status::kNoAnswer);
    }
  }
  return Take(*attempt);
}

XServerConnector::Result XServerConnector::Take(Attempt& attempt) {
  // Done: the helper thread no longer touches the attempt.
  Connection connection(std::exchange(attempt.connection, nullptr));
  if (Xcb()->xcb_connection_has_error(connection.get())) return Unconnected(Status::kFailed);
  const xcb_window_t root = FindRoot(connection.get(), attempt.screen);
  if (root == XCB_NONE) return Unconnected(Status::kNoScreen);
  Result result;
  result.status = Status::kConnected;
  result.connection = std::move(connection);
  result.root = root;
  return result;
}

}  // namespace ui
