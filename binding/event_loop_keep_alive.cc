/*
 * Keeps an event loop running by counting holds on one async handle per loop, which is never
 * signalled here and serves only to be referenced or unreferenced. The first Acquire on a loop
 * makes the shared state and registers a clean-up hook. That hook closes the handle and drops the
 * map entry, while holders that remain keep the state itself alive through their shared pointers.
 */
#include "binding/event_loop_keep_alive.h"

#include <node.h>
#include <uv.h>

#include <map>

namespace host {

struct EventLoopKeepAlive::LoopState {
  uv_async_t* handle = nullptr;  // null once the environment's clean-up closed it
  int holds = 0;
};

namespace {

using LoopState = EventLoopKeepAlive::LoopState;

// One map per thread, so it needs no lock.
std::map<uv_loop_t*, std::shared_ptr<LoopState>>& LoopStates() {
  thread_local std::map<uv_loop_t*, std::shared_ptr<LoopState>> states;
  return states;
}

struct CleanupRecord {
  uv_loop_t* loop;
};

void CloseOnCleanup(void* data) {
  auto* record = static_cast<CleanupRecord*>(data);
  auto found = LoopStates().find(record->loop);
  if (found != LoopStates().end()) {
    // Nulled in the shared state before the close, so that a later Release returns early and
    // leaves the closing handle alone.
    uv_async_t* handle = std::exchange(found->second->handle, nullptr);
    // The loop finishes the close after the environment is freed; the callback frees it.
    uv_close(reinterpret_cast<uv_handle_t*>(handle),
             [](uv_handle_t* closed) { delete reinterpret_cast<uv_async_t*>(closed); });
    LoopStates().erase(found);
  }
  delete record;
}

std::shared_ptr<LoopState> StateOf(v8::Isolate* isolate) {
  uv_loop_t* loop = node::GetCurrentEventLoop(isolate);
  if (loop == nullptr) return nullptr;
  // The lookup inserts an empty entry for a new loop, which is why a failed init has to erase it
  // again.
  std::shared_ptr<LoopState>& state = LoopStates()[loop];
  if (state) return state;
  auto* handle = new uv_async_t;
  if (uv_async_init(loop, handle, nullptr) != 0) {
    delete handle;
    LoopStates().erase(loop);
    return nullptr;
  }
  // A new async handle starts out referenced and would keep the loop running with no holds at all.
  uv_unref(reinterpret_cast<uv_handle_t*>(handle));
  state = std::make_shared<LoopState>();
  state->handle = handle;
  node::AddEnvironmentCleanupHook(isolate, &CloseOnCleanup, new CleanupRecord{loop});
  return state;
}

}  // namespace

void EventLoopKeepAlive::Acquire(v8::Isolate* isolate) {
  if (loop_) return;
  std::shared_ptr<LoopState> state = StateOf(isolate);
  if (!state) return;
  // With two holders the count goes 0, 1, 2 and back to 0: only the step from 0 references the
  // handle, and only the step back to 0 unreferences it.
  if (state->holds++ == 0) uv_ref(reinterpret_cast<uv_handle_t*>(state->handle));
  loop_ = std::move(state);
}

void EventLoopKeepAlive::Release() {
  // Emptying the member first makes a repeated Release harmless, such as the destructor's after an
  // explicit one.
  const std::shared_ptr<LoopState> state = std::move(loop_);
  if (!state || state->handle == nullptr) return;
  if (--state->holds == 0) uv_unref(reinterpret_cast<uv_handle_t*>(state->handle));
}

}  // namespace host
