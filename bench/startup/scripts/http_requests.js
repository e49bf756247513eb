// 1,000 sequential keep-alive HTTP requests over loopback, twice (the server listens
// first).
const http = require('http');
const workload = require('./workload.js');

const server = http.createServer((request, response) => response.end('ok'));
server.listen(0, '127.0.0.1', () => {
  const agent = new http.Agent({ keepAlive: true, maxSockets: 1 });
  workload(2, () => new Promise((resolve, reject) => {
    let left = 1000;
    const next = () => {
      http.get({ host: '127.0.0.1', port: server.address().port, path: '/', agent }, (response) => {
        response.resume();
        response.on('end', () => (--left > 0 ? next() : resolve()));
      }).on('error', reject);
    };
    next();
  })).then(() => {
    agent.destroy();
    server.close();
  });
});
