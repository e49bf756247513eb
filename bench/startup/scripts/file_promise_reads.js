// 2,000 sequential fs.promises.readFile calls of small files, the way applications load their
// own files, from a moment after the main script.
const fs = require('fs');
const os = require('os');
const path = require('path');

const report = (started) =>
  console.log(`elapsed_ms=${Number(process.hrtime.bigint() - started) / 1e6}`);
const directory = fs.mkdtempSync(path.join(os.tmpdir(), 'startup-bench-'));
const files = [];
for (let i = 0; i < 20; ++i) {
  const file = path.join(directory, `module-${i}.js`);
  fs.writeFileSync(file, `// file ${i}\n`.repeat(40 + i));
  files.push(file);
}
setTimeout(async () => {
  const started = process.hrtime.bigint();
  for (let i = 0; i < 2000; ++i) await fs.promises.readFile(files[i % files.length], 'utf8');
  report(started);
  fs.rmSync(directory, { recursive: true });
}, 200);
