'use strict';
// Writes the committed seeds of deserialize_value_fuzzer: what the runtime's own `v8.serialize`
// writes for a range of values, behind the host's 0xFF 0x13 prefix, plus a few damaged inputs.
// Run it with apphost (or any Node 18): apphost tests/binding/fuzz/write_seeds.js <seed folder>
const fs = require('fs');
const path = require('path');
const v8 = require('v8');

const folder = process.argv[2];
const prefix = Buffer.from([0xff, 0x13]);
const cycle = {};
cycle.self = cycle;
const values = {
  small_object: { a: 1, b: 'x' },
  primitives: [0, -0, 1.5, NaN, -Infinity, 2 ** 31, 12345678901234567890n, true, false, null,
               undefined, '', 'one-byte', 'two-byte \u2603 \ud83d\ude00'],
  nested: { list: [1, { deep: [[], {}] }], text: 'x'.repeat(40) },
  map_and_set: new Map([[1, new Set(['a', 2])], [{ key: true }, new Date(0)]]),
  boxed_and_regexp: [new String('s'), new Number(2), Object(true), /x+y/gimsuy, new Date(-1)],
  cycle,
  sparse: [, 1, , , 5],
  array_buffer: new Uint8Array([1, 2, 3, 4]).buffer,
  typed_array: new Float32Array([0.5, 1.5, -2]),
  errors: [new Error('e'), new TypeError('t'), new RangeError('r')],
};
for (const [name, value] of Object.entries(values)) {
  fs.writeFileSync(path.join(folder, name), Buffer.concat([prefix, v8.serialize(value)]));
}
const good = Buffer.concat([prefix, v8.serialize(values.nested)]);
fs.writeFileSync(path.join(folder, 'cut_short'), good.subarray(0, good.length - 7));
fs.writeFileSync(path.join(folder, 'no_prefix'), v8.serialize(values.small_object));
// Tag 'u': a shared array buffer by id; the fuzzer's messages carry one.
fs.writeFileSync(path.join(folder, 'shared_buffer'), Buffer.from([0xff, 0x13, 0xff, 0x0f, 0x75, 0x00]));
// Tag 'm': that buffer as a wasm memory of at most one page.
fs.writeFileSync(path.join(folder, 'wasm_memory'), Buffer.from([0xff, 0x13, 0xff, 0x0f, 0x6d, 0x02, 0x75, 0x00]));
