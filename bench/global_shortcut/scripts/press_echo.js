// Registers the accelerator of its first argument (Ctrl+Alt+J by default) after start-up; the
// callback's first line tells the benchmark. Ends when standard input closes.
const { globalShortcut } = process._linkedBinding('global_shortcut');
const accelerator = process.argv[2] || 'Ctrl+Alt+J';
setTimeout(() => {
  const ok = globalShortcut.register(accelerator, () => {
    process.stdout.write('p\n');
  });
  process.stdout.write(ok ? 'ready\n' : 'refused\n');
}, 0);
process.stdin.on('end', () => process.exit(0));
process.stdin.resume();
