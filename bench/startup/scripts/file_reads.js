// 2,000 sequential asynchronous reads of a 4 KiB file, from a moment after the main script.
const fs = require('fs');
const os = require('os');
const path = require('path');

const report = (started) =>
  console.log(`elapsed_ms=${Number(process.hrtime.bigint() - started) / 1e6}`);
const file = path.join(os.tmpdir(), `startup-bench-${process.pid}.bin`);
fs.writeFileSync(file, Buffer.alloc(4096, 7));
setTimeout(() => {
  const started = process.hrtime.bigint();
  let left = 2000;
  const next = () => {
    fs.readFile(file, (error) => {
      if (error) throw error;
      if (--left > 0) return next();
      report(started);
      fs.unlinkSync(file);
    });
  };
  next();
}, 200);
