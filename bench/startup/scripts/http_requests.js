// 1,000 sequential keep-alive HTTP requests over loopback, from a moment after the main script
// (the server listens first).
const http = require('http');

const report = (started) =>
  console.log(`elapsed_ms=${Number(process.hrtime.bigint() - started) / 1e6}`);
const server = http.createServer((request, response) => response.end('ok'));
server.listen(0, '127.0.0.1', () => {
  setTimeout(() => {
    const started = process.hrtime.bigint();
    const agent = new http.Agent({ keepAlive: true, maxSockets: 1 });
    let left = 1000;
    const next = () => {
      http.get({ host: '127.0.0.1', port: server.address().port, path: '/', agent }, (response) => {
        response.resume();
        response.on('end', () => {
          if (--left > 0) return next();
          report(started);
          agent.destroy();
          server.close();
        });
      });
    };
    next();
  }, 200);
});
