// A native addon for the crash-report tests: recurse() recurses in native code until the
// calling thread's stack ends.
#include <node_api.h>

namespace {

// Not a tail call, so every level keeps its frame; the stack ends long before the limit.
int Recurse(int depth) {
  if (depth > 100'000'000) return 0;
  volatile char frame[256];
  frame[depth % sizeof frame] = static_cast<char>(depth);
  return Recurse(depth + 1) + frame[0];
}

napi_value RunRecursion(napi_env /*env*/, napi_callback_info /*info*/) {
  static_cast<void>(Recurse(0));
  return nullptr;
}

napi_value Initialize(napi_env env, napi_value exports) {
  napi_value function = nullptr;
  if (napi_create_function(env, "recurse", NAPI_AUTO_LENGTH, &RunRecursion, nullptr, &function) !=
          napi_ok ||
      napi_set_named_property(env, exports, "recurse", function) != napi_ok) {
    return nullptr;
  }
  return exports;
}

}  // namespace

NAPI_MODULE(NODE_GYP_MODULE_NAME, Initialize)
