// 20,000 chained setImmediate calls, ten times.
const workload = require('./workload.js');

workload(10, () => new Promise((resolve) => {
  let left = 20000;
  const next = () => {
    if (--left > 0) return setImmediate(next);
    resolve();
  };
  setImmediate(next);
}));
