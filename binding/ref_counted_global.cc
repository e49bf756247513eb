#include "binding/ref_counted_global.h"

#include <atomic>
#include <memory>
#include <utility>

#include "platform/tasks/callbacks/bind.h"
#include "platform/tasks/logging/check.h"
#include "platform/tasks/logging/source_location.h"
#include "platform/tasks/loop/main_thread.h"

namespace host {

using v8::Local;

class RefCountedGlobal::Record {
 public:
  Record(v8::Isolate* isolate, Local<v8::Value> value) {
    if (!value.IsEmpty()) handle_.Reset(isolate, value);
  }

  // Relaxed order is enough: the copying owner already holds a reference, so the count cannot
  // reach zero meanwhile.
  void AddRef() { count_.fetch_add(1, std::memory_order_relaxed); }
  // fetch_sub returns the count before the decrement: with two owners the first release sees 2 and
  // gives false, the second sees 1 and gives true.
  [[nodiscard]] bool ReleaseRef() { return count_.fetch_sub(1, std::memory_order_acq_rel) == 1; }
  [[nodiscard]] bool HasValue() const { return !handle_.IsEmpty(); }
  [[nodiscard]] Local<v8::Value> Get(v8::Isolate* isolate) const { return handle_.Get(isolate); }

 private:
  // Starts at 1 for the owner that Create returns, which therefore makes no AddRef.
  std::atomic<int> count_{1};
  v8::Global<v8::Value> handle_;
};

RefCountedGlobal::RefCountedGlobal(Record* record) : record_(record) {}

RefCountedGlobal RefCountedGlobal::Create(v8::Isolate* isolate, Local<v8::Value> value) {
  return RefCountedGlobal(new Record(isolate, value));
}

RefCountedGlobal::RefCountedGlobal(const RefCountedGlobal& other) : record_(other.record_) {
  if (record_ != nullptr) record_->AddRef();
}

RefCountedGlobal& RefCountedGlobal::operator=(const RefCountedGlobal& other) {
  // The copy takes its reference before the old one is dropped, so self-assignment cannot free the
  // record.
  RefCountedGlobal copy(other);
  std::swap(record_, copy.record_);
  return *this;
}

RefCountedGlobal::RefCountedGlobal(RefCountedGlobal&& other) noexcept
    : record_(std::exchange(other.record_, nullptr)) {}

RefCountedGlobal& RefCountedGlobal::operator=(RefCountedGlobal&& other) noexcept {
  RefCountedGlobal taken(std::move(other));
  std::swap(record_, taken.record_);
  return *this;
}

RefCountedGlobal::~RefCountedGlobal() { Release(); }

bool RefCountedGlobal::IsValid() const { return record_ != nullptr && record_->HasValue(); }

Local<v8::Value> RefCountedGlobal::NewHandle(v8::Isolate* isolate) const {
  TASKS_CHECK(record_ != nullptr);
  if (!record_->HasValue()) return {};
  return record_->Get(isolate);
}

void RefCountedGlobal::Release() {
  Record* const record = std::exchange(record_, nullptr);
  if (record == nullptr || !record->ReleaseRef()) return;
  std::unique_ptr<Record> owned(record);
  if (!v8::Locker::WasEverUsed() || tasks::MainThread::IsCurrent()) return;
  // Only the isolate's thread may dispose the handle. The task owns the record, so a task
  // that never runs still disposes it where the main loop destroys the task.
  tasks::MainThread::PostTask(
      tasks::SourceLocation::Current(),
      tasks::BindRunOnce([](std::unique_ptr<Record> doomed) { doomed.reset(); }, std::move(owned)));
}

}  // namespace host
