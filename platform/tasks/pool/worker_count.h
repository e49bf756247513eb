// ComputeWorkerCount: the number of worker threads for a pool, from the machine's cores.
#pragma once

namespace tasks {

struct WorkerCountParams {
  int min = 1;
  int max = 1;
  double cores_multiplier = 0;
  int offset = 0;
};

// clamp(cores * multiplier + offset, min, max) less `reserved`, and at least 1.
[[nodiscard]] int ComputeWorkerCount(const WorkerCountParams& params, int reserved);

}  // namespace tasks
