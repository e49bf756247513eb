// An application that ends 200 ms after its start, from a timer's callback, whose one line tells
// the benchmark when its own work is done (the monotonic clock, which the benchmark reads too).
setTimeout(() => require('fs').writeSync(1, `done_ns=${process.hrtime.bigint()}\n`), 200);
