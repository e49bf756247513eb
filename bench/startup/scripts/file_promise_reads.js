// 2,000 sequential fs.promises.readFile calls of small files, the way applications load their
// own files.
const fs = require('fs');
const os = require('os');
const path = require('path');
const workload = require('./workload.js');

const directory = fs.mkdtempSync(path.join(os.tmpdir(), 'startup-bench-'));
process.on('exit', () => fs.rmSync(directory, { recursive: true, force: true }));
const files = [];
for (let i = 0; i < 20; ++i) {
  const file = path.join(directory, `module-${i}.js`);
  fs.writeFileSync(file, `// file ${i}\n`.repeat(40 + i));
  files.push(file);
}
workload(1, async () => {
  for (let i = 0; i < 2000; ++i) await fs.promises.readFile(files[i % files.length], 'utf8');
});
