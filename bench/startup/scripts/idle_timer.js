// Waits on one 5-second timer and does nothing else; reports the CPU used while waiting. The
// wait starts a moment after the main script, since a host's start-up may go on after it.
setTimeout(() => {
  const before = process.cpuUsage();
  const started = process.hrtime.bigint();
  setTimeout(() => {
    const used = process.cpuUsage(before);
    console.log(`idle_cpu_ms=${(used.user + used.system) / 1e3}`);
    console.log(`elapsed_ms=${Number(process.hrtime.bigint() - started) / 1e6}`);
  }, 5000);
}, 200);
