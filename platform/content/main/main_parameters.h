// MainParameters: what ContentMain hands the delegate when it asks for the main parts: the
// process's own arguments, as the entry point received them. A plain value, main thread.
#pragma once

namespace content {

struct MainParameters {
  int argc = 0;
  const char* const* argv = nullptr;
};

}  // namespace content
