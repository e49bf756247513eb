// 2,000 sequential asynchronous reads of a 4 KiB file.
const fs = require('fs');
const os = require('os');
const path = require('path');
const workload = require('./workload.js');

const file = path.join(os.tmpdir(), `startup-bench-${process.pid}.bin`);
fs.writeFileSync(file, Buffer.alloc(4096, 7));
process.on('exit', () => fs.rmSync(file, { force: true }));
workload(1, () => new Promise((resolve, reject) => {
  let left = 2000;
  const next = () => {
    fs.readFile(file, (error) => {
      if (error) return reject(error);
      if (--left > 0) return next();
      resolve();
    });
  };
  next();
}));
