#include "core/quit_signal_watcher.h"

#include <csignal>

namespace host {
namespace {

uv_signal_t* StartWatching(uv_loop_t* loop, int signal_number, void* data, uv_signal_cb callback) {
  auto* const handle = new uv_signal_t();
  uv_signal_init(loop, handle);
  handle->data = data;
  uv_signal_start(handle, callback, signal_number);
  uv_unref(reinterpret_cast<uv_handle_t*>(handle));
  return handle;
}

void StopWatching(uv_signal_t* handle) {
  uv_signal_stop(handle);
  uv_close(reinterpret_cast<uv_handle_t*>(handle),
           [](uv_handle_t* closed) { delete reinterpret_cast<uv_signal_t*>(closed); });
}

}  // namespace

QuitSignalWatcher::QuitSignalWatcher(uv_loop_t* loop, tasks::RepeatableClosure on_signal)
    : on_signal_(std::move(on_signal)),
      interrupt_(StartWatching(loop, SIGINT, this, &QuitSignalWatcher::OnSignal)),
      terminate_(StartWatching(loop, SIGTERM, this, &QuitSignalWatcher::OnSignal)) {}

QuitSignalWatcher::~QuitSignalWatcher() {
  StopWatching(interrupt_);
  StopWatching(terminate_);
}

void QuitSignalWatcher::OnSignal(uv_signal_t* handle, int /*signal_number*/) {
  static_cast<QuitSignalWatcher*>(handle->data)->on_signal_.Run();
}

}  // namespace host
