/*
 * Scales the core count, clamps it, then takes off the reservation, so the result may fall below
 * min.
 */
#include "platform/tasks/pool/worker_count.h"

#include <algorithm>
#include <thread>

namespace tasks {

int ComputeWorkerCount(const WorkerCountParams& params, int reserved) {
  const int cores = std::max(1u, std::thread::hardware_concurrency());
  const int wanted = static_cast<int>(cores * params.cores_multiplier) + params.offset;
  // std::clamp needs its low bound not above its high one, so a max below min acts as min.
  const int count = std::clamp(wanted, params.min, std::max(params.min, params.max));
  return std::max(1, count - reserved);
}

}  // namespace tasks
