// IsolateHolder: owns an engine isolate together with the task runner of the thread that
// owns it and the record of modes it was set up with. Constructing it completes the set-up
// of an isolate that was allocated but not yet initialised; destroying it drops the isolate's
// class templates and disposes the isolate. Made and destroyed on the isolate's thread.
#pragma once

#include <v8.h>

#include <cstdint>
#include <memory>

#include "platform/tasks/loop/task_poster.h"

namespace script {

struct IsolateModes {
  enum Access : uint32_t { kSingleThread = 0, kUseLocker = 1 };
  uint32_t access;
  uint32_t microtasks_policy;  // a v8::MicrotasksPolicy value
  uint32_t allow_atomics_wait;
  uint32_t capture_stack_for_uncaught_exceptions;
};

class IsolateHolder {
 public:
  // `isolate` comes from v8::Isolate::Allocate; `allocator` outlives the holder.
  IsolateHolder(std::shared_ptr<tasks::TaskPoster> task_runner, const IsolateModes& modes,
                v8::Isolate* isolate, v8::ArrayBuffer::Allocator* allocator);
  IsolateHolder(const IsolateHolder&) = delete;
  IsolateHolder& operator=(const IsolateHolder&) = delete;
  ~IsolateHolder();

  [[nodiscard]] v8::Isolate* isolate() const { return isolate_; }
  [[nodiscard]] const IsolateModes& modes() const { return modes_; }
  [[nodiscard]] const std::shared_ptr<tasks::TaskPoster>& task_runner() const {
    return task_runner_;
  }

 private:
  std::shared_ptr<tasks::TaskPoster> task_runner_;
  IsolateModes modes_;
  v8::Isolate* isolate_;
};

}  // namespace script
