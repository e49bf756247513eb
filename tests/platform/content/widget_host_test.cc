// Key presses pass a widget host's key-press callbacks in order until one consumes them, also
// while the callbacks add and remove callbacks.
#include "platform/content/pages/widget_host.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/tasks/callbacks/bind.h"

namespace content {
namespace {

NativeKeyboardEvent KeyPress(int32_t key_code) {
  NativeKeyboardEvent event;
  event.event.windows_key_code = key_code;
  return event;
}

TEST(WidgetHostTest, KeyPressCallbacksRunInOrderUntilOneConsumesTheKey) {
  WidgetHost host(nullptr, nullptr);
  std::string seen;
  const auto make = [&](char name, int32_t consumes) {
    return tasks::BindRepeatable([&seen, name, consumes](const NativeKeyboardEvent& event) {
      seen += name;
      return event.event.windows_key_code == consumes;
    });
  };
  EXPECT_FALSE(host.HandleKeyPress(KeyPress(13)));
  const WidgetHost::KeyPressCallback a = make('a', 27);
  const WidgetHost::KeyPressCallback b = make('b', 13);
  host.AddKeyPressCallback(a);
  host.AddKeyPressCallback(b);
  EXPECT_TRUE(host.HandleKeyPress(KeyPress(27)));
  EXPECT_TRUE(host.HandleKeyPress(KeyPress(13)));
  EXPECT_FALSE(host.HandleKeyPress(KeyPress(9)));
  EXPECT_EQ(seen, "aabab");

  host.RemoveKeyPressCallback(a);
  host.RemoveKeyPressCallback(a);  // not listed any more: nothing happens
  seen.clear();
  EXPECT_FALSE(host.HandleKeyPress(KeyPress(27)));
  EXPECT_EQ(seen, "b");
}

TEST(WidgetHostTest, ACallbackRemovedDuringTheWalkDoesNotRunAfterwards) {
  WidgetHost host(nullptr, nullptr);
  std::string seen;
  WidgetHost::KeyPressCallback second = tasks::BindRepeatable([&seen](const NativeKeyboardEvent&) {
    seen += 's';
    return false;
  });
  WidgetHost::KeyPressCallback first;
  first = tasks::BindRepeatable([&](const NativeKeyboardEvent&) {
    seen += 'f';
    // Like a popup that hides on Escape: it leaves, and takes the next one with it.
    host.RemoveKeyPressCallback(first);
    host.RemoveKeyPressCallback(second);
    return false;
  });
  host.AddKeyPressCallback(first);
  host.AddKeyPressCallback(second);
  EXPECT_FALSE(host.HandleKeyPress(KeyPress(27)));
  EXPECT_FALSE(host.HandleKeyPress(KeyPress(27)));
  EXPECT_EQ(seen, "f");
}

}  // namespace
}  // namespace content
