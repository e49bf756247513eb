/*
 * Keeps one I/O thread in a process-wide record and lets other threads reach it through its task
 * poster. StartAll publishes the poster once the thread has started and StopAll withdraws it
 * before joining, so a non-null poster is what counts as running.
 */
#include "platform/content/content_threads.h"

#include <mutex>

#include "platform/content/content_main.h"
#include "platform/tasks/check.h"
#include "platform/tasks/task_thread.h"

namespace content {
namespace {

struct IoThread {
  std::mutex lock;
  std::shared_ptr<tasks::TaskPoster> poster;  // Guarded by `lock`; null while not running.
  std::unique_ptr<tasks::TaskThread> thread;  // Main thread only.
};

IoThread& GetIoThread() {
  // Allocated on first use and not deleted, so a post made late in process exit still finds a live
  // lock.
  static IoThread* const io = new IoThread();
  return *io;
}

std::shared_ptr<tasks::TaskPoster> PosterFor(int identifier) {
  if (identifier != kIoThreadIdentifier) return nullptr;
  IoThread& io = GetIoThread();
  const std::lock_guard guard(io.lock);
  return io.poster;
}

}  // namespace

bool ContentThreads::IsRunning(int identifier) { return PosterFor(identifier) != nullptr; }

bool ContentThreads::PostTask(int identifier, const tasks::SourceLocation& from,
                              tasks::RunOnceClosure task) {
  const std::shared_ptr<tasks::TaskPoster> poster = PosterFor(identifier);
  return poster && poster->PostTask(from, std::move(task));
}

void ContentThreads::StartAll() {
  IoThread& io = GetIoThread();
  TASKS_CHECK(!io.thread);
  io.thread = std::make_unique<tasks::TaskThread>("io");
  io.thread->Start();
  const std::lock_guard guard(io.lock);
  io.poster = io.thread->task_poster();
}

void ContentThreads::StopAll() {
  IoThread& io = GetIoThread();
  if (!io.thread) return;
  {
    // The lock is released before Stop joins: a task on the I/O thread may itself call PostTask,
    // which takes this lock, and the join would then deadlock.
    const std::lock_guard guard(io.lock);
    io.poster.reset();
  }
  io.thread->Stop();
  io.thread.reset();
}

}  // namespace content
