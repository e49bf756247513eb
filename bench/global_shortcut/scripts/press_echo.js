// Registers the accelerator of its first argument (Ctrl+Alt+J by default) after start-up; the
// callback's first line tells the benchmark, with one write of its own as the minimal client's
// (the stream of process.stdout would add its own work, and the ticks after it, to the time).
// Ends when standard input closes.
const fs = require('fs');
const { globalShortcut } = process._linkedBinding('global_shortcut');
const accelerator = process.argv[2] || 'Ctrl+Alt+J';
setTimeout(() => {
  const ok = globalShortcut.register(accelerator, () => {
    fs.writeSync(1, 'p\n');
  });
  process.stdout.write(ok ? 'ready\n' : 'refused\n');
}, 0);
process.stdin.on('end', () => process.exit(0));
process.stdin.resume();
