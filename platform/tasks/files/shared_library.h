// SharedLibrary: a C library opened with dlopen on first use rather than linked, so a process
// that never needs it does not load it, and the functions resolved from it. A failure to open
// the library or to find a function is logged once as a warning and leaves ok() false; what that
// means is the caller's to decide. The library stays loaded for the life of the process, since
// the resolved functions point into it. Any thread; one object per loading.
#pragma once

namespace tasks {

class SharedLibrary {
 public:
  explicit SharedLibrary(const char* name);
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  // Sets `out` to the function `symbol`, or to null when it is missing.
  template <typename Function>
  void Resolve(const char* symbol, Function* out) {
    *out = reinterpret_cast<Function>(Find(symbol));
  }

  [[nodiscard]] bool ok() const { return ok_; }

 private:
  [[nodiscard]] void* Find(const char* symbol);

  const char* const name_;
  void* const handle_;
  bool ok_ = true;
};

}  // namespace tasks
