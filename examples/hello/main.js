// A first application: prints a greeting, reads a file, waits on a timer and a promise.
const fs = require('fs');
const path = require('path');

const name = process.argv[2] || 'world';
console.log(`Hello, ${name}!`);

const self = fs.readFileSync(path.join(__dirname, 'main.js'), 'utf8');
console.log(`main.js has ${self.split('\n').length} lines`);

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
sleep(50).then(() => {
  console.log('Waited 50 ms; goodbye.');
  process.exitCode = 0;
});
