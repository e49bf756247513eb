/*
 * Puts a public face on the worker core. Tasks go straight to the core, while sequences and
 * posters share ownership of it, so they can outlive the pool. The shared pool is also published
 * in an atomic pointer, which lets its shutdown find it without creating it.
 */
#include "platform/tasks/pool/thread_pool.h"

#include <atomic>
#include <utility>

#include "platform/tasks/pool/pool_sequence.h"
#include "platform/tasks/pool/pool_task_poster.h"
#include "platform/tasks/pool/worker_count.h"

namespace tasks {

namespace {

// Set once the shared pool exists, from whichever thread made it.
std::atomic<ThreadPool*> shared_pool = nullptr;

}  // namespace

ThreadPool::ThreadPool(int worker_count) : core_(std::make_shared<ThreadPoolCore>(worker_count)) {}

// Posters may keep the core alive beyond this, so the workers are joined here rather than left to
// the core's end.
ThreadPool::~ThreadPool() { Shutdown(); }

void ThreadPool::Shutdown() { core_->Shutdown(); }

ThreadPool& ThreadPool::Shared() {
  // The language runs this initialiser once even when threads race for it.
  static ThreadPool* const pool = [] {
    auto* const created =
        new ThreadPool(ComputeWorkerCount({.min = 2, .max = 16, .cores_multiplier = 1}, 0));
    shared_pool.store(created, std::memory_order_release);
    return created;
  }();
  return *pool;
}

void ThreadPool::ShutdownSharedIfStarted() {
  if (ThreadPool* const pool = shared_pool.load(std::memory_order_acquire)) pool->Shutdown();
}

bool ThreadPool::PostTask(const SourceLocation& from, RunOnceClosure task, TaskTraits traits) {
  return PostDelayedTask(from, std::move(task), TaskDelay::zero(), traits);
}

bool ThreadPool::PostDelayedTask(const SourceLocation& from, RunOnceClosure task, TaskDelay delay,
                                 TaskTraits traits) {
  // PostParallel fills in the run time and sequence number under its lock.
  return core_->PostParallel(PendingTask{from, std::move(task), {}, 0}, delay, traits);
}

std::shared_ptr<TaskPoster> ThreadPool::CreateSequence(TaskTraits traits) {
  return std::make_shared<PoolSequence>(core_, traits);
}

std::shared_ptr<TaskPoster> ThreadPool::CreateTaskPoster(TaskTraits traits) {
  return std::make_shared<PoolTaskPoster>(core_, traits);
}

}  // namespace tasks
