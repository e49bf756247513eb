// CleanedUpAtExit: base of native objects that must not outlive the script runtime. Each one
// is listed in a process-wide registry from the end of its base construction to the start of
// its base destruction; DoCleanup deletes every listed object, newest first, while the engine
// is still usable. Main thread only; the registry takes no lock.
#pragma once

#include <cstddef>

namespace host {

class CleanedUpAtExit {
 public:
  CleanedUpAtExit(const CleanedUpAtExit&) = delete;
  CleanedUpAtExit& operator=(const CleanedUpAtExit&) = delete;
  virtual ~CleanedUpAtExit();

  // Deletes every registered object, newest first; objects registered by destructors while
  // it runs are deleted by the same loop before older ones. Returns how many were deleted.
  static std::size_t DoCleanup();

 protected:
  CleanedUpAtExit();
};

}  // namespace host
