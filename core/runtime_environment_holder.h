// RuntimeEnvironmentHolder: owns one environment of the embedded runtime and its per-isolate
// data; destroying the holder frees both, the environment first. Main thread, with the
// isolate entered and locked.
#pragma once

namespace node {
class Environment;
}

namespace host {

class RuntimeEnvironmentHolder {
 public:
  explicit RuntimeEnvironmentHolder(node::Environment* environment);
  RuntimeEnvironmentHolder(const RuntimeEnvironmentHolder&) = delete;
  RuntimeEnvironmentHolder& operator=(const RuntimeEnvironmentHolder&) = delete;
  ~RuntimeEnvironmentHolder();

  [[nodiscard]] node::Environment* environment() const { return environment_; }

 private:
  node::Environment* const environment_;
};

}  // namespace host
