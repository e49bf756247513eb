/*
 * Decides once, at construction, whether to lock; an empty optional leaves nothing to unlock at
 * the end.
 */
#include "binding/locker.h"

namespace host {

Locker::Locker(v8::Isolate* isolate) {
  if (v8::Locker::IsActive()) lock_.emplace(isolate);
}

}  // namespace host
