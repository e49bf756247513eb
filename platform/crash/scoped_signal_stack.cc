#include "platform/crash/scoped_signal_stack.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

namespace crash {
namespace {

// Enough for a handler's own frames and a large signal frame (wide vector registers).
constexpr size_t kStackSize = 64 * 1024;

}  // namespace

ScopedSignalStack::ScopedSignalStack() {
  stack_t current{};
  if (sigaltstack(nullptr, &current) != 0) return;
  if ((current.ss_flags & SS_DISABLE) == 0) {
    installed_ = true;
    return;
  }
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  // A guard page below the stack stops a handler that overflows it from writing elsewhere.
  const size_t size = kStackSize + page;
  void* const memory =
      mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) return;
  stack_t stack{};
  stack.ss_sp = static_cast<char*>(memory) + page;
  stack.ss_size = kStackSize;
  if (mprotect(memory, page, PROT_NONE) != 0 || sigaltstack(&stack, nullptr) != 0) {
    munmap(memory, size);
    return;
  }
  installed_ = true;
  mapping_ = memory;
  mapping_size_ = size;
  stack_ = stack.ss_sp;
}

ScopedSignalStack::~ScopedSignalStack() {
  if (mapping_ == nullptr) return;
  stack_t current{};
  // A stack someone else installed since is theirs to remove; ours then stays mapped.
  if (sigaltstack(nullptr, &current) != 0 || current.ss_sp != stack_) {
    return;
  }
  stack_t disabled{};
  disabled.ss_flags = SS_DISABLE;
  // Unmapping a stack the thread still names would let a later signal run on freed memory.
  if (sigaltstack(&disabled, nullptr) == 0) munmap(mapping_, mapping_size_);
}

}  // namespace crash
