// An empty application: its one line tells the benchmark when the main script is done (the
// monotonic clock, which the benchmark reads too), so that the time to exit shows apart.
require('fs').writeSync(1, `done_ns=${process.hrtime.bigint()}\n`);
