// 20,000 chained setImmediate calls. Like every workload here, it starts a moment after the
// main script, since a host's start-up may go on after it.
const report = (started) =>
  console.log(`elapsed_ms=${Number(process.hrtime.bigint() - started) / 1e6}`);
setTimeout(() => {
  const started = process.hrtime.bigint();
  let left = 20000;
  const next = () => {
    if (--left > 0) return setImmediate(next);
    report(started);
  };
  setImmediate(next);
}, 200);
