// Registers Ctrl+Alt+J after start-up; the callback's first line tells the benchmark. Ends
// when standard input closes.
const { globalShortcut } = process._linkedBinding('global_shortcut');
setTimeout(() => {
  const ok = globalShortcut.register('Ctrl+Alt+J', () => {
    process.stdout.write('p\n');
  });
  process.stdout.write(ok ? 'ready\n' : 'refused\n');
}, 0);
process.stdin.on('end', () => process.exit(0));
process.stdin.resume();
