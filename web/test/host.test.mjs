// The browser platform's script (web/host.js) in the page, as the
// program's C++ side calls it: charsets both ways, what a charset cannot
// hold refused, composition, and MD5 digests of bytes given in pieces.
//
//   VIRUVU_PAGE=build-web/viruvu.html VIRUVU_NATIVE=build/viruvu node --test web/test/*.test.mjs

import assert from 'node:assert/strict';
import { test } from 'node:test';
import { openedForTests } from './harness.mjs';

const opened = openedForTests();

// Calls viruvuHost[name](...args, bytes) in the page and gives back the
// bytes it made, or null when it made none.
async function made(name, args, bytes) {
  const result = await opened.page.evaluate(
    (name, args, bytes) => {
      const size = viruvuHost[name](...args, Uint8Array.from(bytes));
      return size < 0 ? null : Array.from(viruvuHost.takeMade());
    },
    name,
    args,
    [...bytes],
  );
  return result === null ? null : Buffer.from(result);
}

const bytes = (text) => Buffer.from(text, 'latin1');
const utf8 = (text) => Buffer.from(text, 'utf8');

test('each charset both ways', async () => {
  const cases = [
    ['UTF-16LE', bytes('c\0a\0f\0\xe9\0'), 'café'],
    ['UTF-16BE', bytes('\0c\0a\0f\0\xe9'), 'café'],
    ['UTF-16LE', bytes('=\xd8\x00\xde'), '\u{1f600}'], // a surrogate pair
    ['UTF-16LE', bytes('\xff\xfea\0'), '\ufeffa'], // a byte-order mark is kept
    ['ISO-8859-1', bytes('caf\xe9 \xff'), 'café ÿ'],
    ['WINDOWS-1252', bytes('\x93quoted\x94 \x80'), '“quoted” €'],
    ['CP850', bytes('caf\x82 \x9a'), 'café Ü'],
    ['CP866', bytes('\x8a\xae\xe2'), 'Кот'],
  ];
  for (const [charset, encoded, text] of cases) {
    assert.deepEqual(await made('decode', [charset], encoded), utf8(text), `${charset} ${text}`);
    assert.deepEqual(await made('encode', [charset], utf8(text)), encoded, `${charset} ${text}`);
  }
});

test('what a charset cannot hold is refused, and so is a charset the page lacks', async () => {
  const refused = [
    ['encode', 'ISO-8859-1', utf8('œuvre')],
    ['encode', 'WINDOWS-1252', utf8('Ŵ')],
    ['encode', 'CP850', utf8('Ж')],
    ['encode', 'UTF-16LE', bytes('caf\xe9')], // not UTF-8
    ['decode', 'UTF-16LE', bytes('\0\xd8')], // half a pair
    ['decode', 'UTF-16LE', bytes('c\0a')], // half a unit
    ['decode', 'WINDOWS-1252', bytes('x\x81')], // a byte it lacks
    ['decode', 'SHIFT_JIS', bytes('abc')],
    ['decode', 'NO-SUCH-CHARSET', bytes('abc')],
  ];
  for (const [call, charset, input] of refused) {
    assert.equal(await made(call, [charset], input), null, `${call} ${charset} ${input.toString('hex')}`);
  }
});

test('composes decomposed letters', async () => {
  const cases = [
    ['cafe\u0301', 'café'],
    ['nai\u0308ve', 'naïve'],
    ['A\u030a', 'Å'],
    ['café', 'café'],
    ['q\u0301', 'q\u0301'], // no composed form
    ['', ''],
  ];
  for (const [text, composed] of cases) {
    assert.deepEqual(await made('compose', [], utf8(text)), utf8(composed), text);
  }
  assert.equal(await made('compose', [], bytes('caf\xe9')), null, 'not UTF-8');
});

test('digests what is added in pieces', async () => {
  const digests = await opened.page.evaluate(() => {
    const hex = (digest) => {
      viruvuHost.md5.hex(digest);
      viruvuHost.md5.close(digest);
      return new TextDecoder().decode(viruvuHost.takeMade());
    };
    const empty = viruvuHost.md5.open();
    const pieces = viruvuHost.md5.open();
    viruvuHost.md5.add(pieces, new TextEncoder().encode('The quick brown fox '));
    viruvuHost.md5.add(pieces, new TextEncoder().encode('jumps over the lazy dog'));
    const binary = viruvuHost.md5.open();
    viruvuHost.md5.add(binary, Uint8Array.from([0xff, 0x00, 0x80]));
    return [hex(empty), hex(pieces), hex(binary)];
  });
  assert.deepEqual(digests, [
    'd41d8cd98f00b204e9800998ecf8427e',
    '9e107d9d372bb6826bd81d3542a419d6',
    '60cdccd4000580a3c394b8ad6ea9b899',
  ]);
});
