/*
 * Remembers which thread is the main one and holds a poster for it, so that other threads can send
 * it tasks. The id is plain data published through an atomic flag, while the poster can be
 * replaced later and therefore has a mutex. Posts fail while no poster is set.
 */
#include "platform/tasks/loop/main_thread.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/tasks/logging/check.h"
#include "platform/tasks/loop/message_loop.h"

namespace tasks {
namespace {

struct MainThreadState {
  std::atomic<bool> marked{false};
  std::thread::id id;  // Written once, before `marked` is published.
  std::mutex poster_mutex;
  std::shared_ptr<TaskPoster> poster;  // Guarded by poster_mutex.
};

MainThreadState& State() {
  // Never deleted, so threads still running during process exit find the state alive.
  static MainThreadState* const state = new MainThreadState();
  return *state;
}

}  // namespace

void MainThread::MarkCurrentThread() {
  MainThreadState& state = State();
  if (state.marked.load(std::memory_order_acquire)) {
    // Marking the same thread again changes nothing; marking a second thread stops the process.
    TASKS_CHECK(state.id == std::this_thread::get_id());
    return;
  }
  state.id = std::this_thread::get_id();
  // The release store pairs with the acquire load in IsCurrent: whoever sees true also sees the
  // id.
  state.marked.store(true, std::memory_order_release);
  if (MessageLoop* loop = MessageLoop::Current()) SetTaskPoster(loop->task_poster());
}

bool MainThread::IsCurrent() {
  const MainThreadState& state = State();
  return state.marked.load(std::memory_order_acquire) && state.id == std::this_thread::get_id();
}

std::shared_ptr<TaskPoster> MainThread::GetTaskPoster() {
  MainThreadState& state = State();
  std::lock_guard lock(state.poster_mutex);
  return state.poster;
}

bool MainThread::PostTask(const SourceLocation& from, RunOnceClosure task) {
  return PostDelayedTask(from, std::move(task), TaskDelay::zero());
}

bool MainThread::PostDelayedTask(const SourceLocation& from, RunOnceClosure task, TaskDelay delay) {
  const std::shared_ptr<TaskPoster> poster = GetTaskPoster();
  if (!poster) return false;
  return poster->PostDelayedTask(from, std::move(task), delay);
}

void MainThread::SetTaskPoster(std::shared_ptr<TaskPoster> poster) {
  MainThreadState& state = State();
  std::lock_guard lock(state.poster_mutex);
  // Leaves the old poster in the parameter, which outlives the lock guard, so its release happens
  // without the mutex.
  std::swap(state.poster, poster);
}

}  // namespace tasks
