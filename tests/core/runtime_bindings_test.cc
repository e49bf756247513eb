// The runtime bindings' handle on the event loop: there from construction, keeping no loop
// alive, and gone once closed and the loop has run.
#include "core/runtime_bindings.h"

#include <gtest/gtest.h>
#include <uv.h>

#include <memory>

namespace host {
namespace {

int HandleCount(uv_loop_t* loop) {
  int count = 0;
  uv_walk(
      loop, [](uv_handle_t* /*handle*/, void* count) { ++*static_cast<int*>(count); }, &count);
  return count;
}

TEST(RuntimeBindingsTest, HoldsOneUnreferencedHandleUntilClosed) {
  for (const bool close_first : {true, false}) {
    SCOPED_TRACE(close_first ? "closed, then destroyed" : "destroyed");
    uv_loop_t loop;
    ASSERT_EQ(uv_loop_init(&loop), 0);
    auto bindings = std::make_unique<RuntimeBindings>(&loop);
    EXPECT_EQ(HandleCount(&loop), 1);
    EXPECT_EQ(uv_loop_alive(&loop), 0);
    EXPECT_EQ(uv_run(&loop, UV_RUN_NOWAIT), 0);
    if (close_first) {
      bindings->Close();
      bindings->Close();
    }
    bindings.reset();
    uv_run(&loop, UV_RUN_NOWAIT);
    EXPECT_EQ(HandleCount(&loop), 0);
    EXPECT_EQ(uv_loop_close(&loop), 0);
  }
}

}  // namespace
}  // namespace host
