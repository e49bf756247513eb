// Runs a workload `repetitions` times, one after another, from a moment after the main script
// (a host's start-up may go on after it), and prints the mean time of one repetition. `once`
// returns a promise that settles when one repetition is done; the result settles after the
// report. Repetitions average out the noise within a process.
module.exports = (repetitions, once) =>
  new Promise((resolve) => setTimeout(resolve, 200)).then(async () => {
    let total = 0n;
    for (let i = 0; i < repetitions; ++i) {
      const started = process.hrtime.bigint();
      await once();
      total += process.hrtime.bigint() - started;
    }
    console.log(`elapsed_ms=${Number(total) / 1e6 / repetitions}`);
  });
