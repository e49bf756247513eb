'use strict';
// Run by message_port_bench in apphost: the host's message ports against the runtime's own
// MessageChannel, both in this process and both delivered by apphost's main pump. Each round
// times every workload on both kinds, in an order that alternates from round to round, and
// prints one line per workload and round: "<workload> <ours per second> <theirs per second>".
// Arguments: rounds, small messages, large messages.
const { EventEmitter } = require('events');
const { MessageChannel } = require('worker_threads');
const { createPair } = process._linkedBinding('message_channel');

const rounds = Number(process.argv[2] || 15);
const smallCount = Number(process.argv[3] || 100000);
const largeCount = Number(process.argv[4] || 400);
const small = { a: 1, b: 'x' };
const large = new ArrayBuffer(1 << 20);

const ours = createPair();
Object.setPrototypeOf(Object.getPrototypeOf(ours.port1), EventEmitter.prototype);
const theirs = new MessageChannel();
// Both give the listener the value: ours as {data, ports}, theirs as the value itself.
const kinds = {
  ours: { a: ours.port1, b: ours.port2, value: (message) => message.data },
  theirs: { a: theirs.port1, b: theirs.port2, value: (message) => message },
};
ours.port1.start();
ours.port2.start();

// Sends `count` messages from a to b in batches of `batch`, the next batch once b has them all.
function batches(kind, payload, count, batch) {
  const { a, b } = kinds[kind];
  return new Promise((resolve) => {
    let received = 0;
    const onMessage = () => {
      received++;
      if (received === count) {
        b.off('message', onMessage);
        resolve();
      } else if (received % batch === 0) {
        send();
      }
    };
    const send = () => {
      for (let i = 0; i < batch; i++) a.postMessage(payload);
    };
    b.on('message', onMessage);
    send();
  });
}

// One message at a time: b's handler sends the next from a. With `reply`, b answers every
// message to a, and a's handler sends the next (a ping-pong).
function oneAtATime(kind, count, reply) {
  const { a, b, value } = kinds[kind];
  return new Promise((resolve) => {
    let received = 0;
    const next = (message) => {
      if (++received === count) {
        a.off('message', onReply);
        b.off('message', onMessage);
        resolve();
        return;
      }
      a.postMessage(value(message) + 1);
    };
    const onMessage = reply ? (message) => b.postMessage(value(message)) : next;
    const onReply = reply ? next : () => {};
    a.on('message', onReply);
    b.on('message', onMessage);
    a.postMessage(0);
  });
}

const workloads = {
  'small-batches': (kind) => batches(kind, small, smallCount, 1000),
  'one-at-a-time': (kind) => oneAtATime(kind, smallCount / 2, false),
  'large-buffers': (kind) => batches(kind, large, largeCount, 20),
  'ping-pong': (kind) => oneAtATime(kind, smallCount / 4, true),
};
const counts = {
  'small-batches': smallCount,
  'one-at-a-time': smallCount / 2,
  'large-buffers': largeCount,
  'ping-pong': smallCount / 4,
};

async function rate(name, kind) {
  const start = process.hrtime.bigint();
  await workloads[name](kind);
  const seconds = Number(process.hrtime.bigint() - start) / 1e9;
  return counts[name] / seconds;
}

(async () => {
  for (let round = 0; round <= rounds; round++) {
    for (const name of Object.keys(workloads)) {
      const order = round % 2 === 0 ? ['ours', 'theirs'] : ['theirs', 'ours'];
      const rates = {};
      for (const kind of order) rates[kind] = await rate(name, kind);
      // Round 0 warms both up.
      if (round > 0) console.log(`${name} ${rates.ours} ${rates.theirs}`);
    }
  }
  ours.port1.close();
  theirs.port1.close();
})();
