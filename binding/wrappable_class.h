// WrappableClass: the static record of one class derived from WrappableBase; its address
// identifies the class and `base` names the record of the class it derives from (null for a
// direct subclass of WrappableBase). One constant per class; any thread may read it.
#pragma once

namespace host {

struct WrappableClass {
  const char* name;
  const WrappableClass* base;

  [[nodiscard]] constexpr bool IsOrDerivesFrom(const WrappableClass* other) const {
    for (const WrappableClass* c = this; c != nullptr; c = c->base) {
      if (c == other) return true;
    }
    return false;
  }
};

}  // namespace host
