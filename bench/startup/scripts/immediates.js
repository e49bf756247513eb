// 20,000 chained setImmediate calls.
const started = process.hrtime.bigint();
const report = () => console.log(`elapsed_ms=${Number(process.hrtime.bigint() - started) / 1e6}`);
let left = 20000;
const next = () => {
  if (--left > 0) return setImmediate(next);
  report();
};
setImmediate(next);
