// 2,000 sequential asynchronous reads of a 4 KiB file.
const started = process.hrtime.bigint();
const report = () => console.log(`elapsed_ms=${Number(process.hrtime.bigint() - started) / 1e6}`);
const fs = require('fs');
const os = require('os');
const path = require('path');

const file = path.join(os.tmpdir(), `startup-bench-${process.pid}.bin`);
fs.writeFileSync(file, Buffer.alloc(4096, 7));
let left = 2000;
const next = () => {
  fs.readFile(file, (error) => {
    if (error) throw error;
    if (--left > 0) return next();
    fs.unlinkSync(file);
    report();
  });
};
next();
