#include "views/views_delegate.h"

#include "platform/tasks/logging/check.h"

namespace host {
namespace {

ViewsDelegate* g_instance = nullptr;

}  // namespace

ViewsDelegate::ViewsDelegate() {
  TASKS_CHECK(g_instance == nullptr);
  g_instance = this;
}

ViewsDelegate::~ViewsDelegate() { g_instance = nullptr; }

ViewsDelegate* ViewsDelegate::GetInstance() { return g_instance; }

}  // namespace host
