// PipeSignals: what a pipe end can do now, as a watcher reports it: `ready` is readable for a
// consumer (bytes wait) and writable for a producer (space is free); `peer_closed` says that
// the other end is gone. A plain value.
#pragma once

namespace content {

struct PipeSignals {
  bool ready = false;
  bool peer_closed = false;
};

}  // namespace content
