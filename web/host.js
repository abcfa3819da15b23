// The browser's side of the program's platform (platform/browser_*.cpp):
// the standard streams of a run, charsets, Unicode composition and MD5,
// done by the browser itself (TextDecoder, TextEncoder,
// String.prototype.normalize) or by libraries made for the job: iconv-lite
// for the charsets and DOS code pages the browser cannot encode, spark-md5
// for the digests. Bundled into the page as the global `viruvuHost`.
//
// A call that makes bytes for the program keeps them and returns their
// size, or -1 when it made none; takeMade() then hands them over.

import iconv from 'iconv-lite';
import SparkMD5 from 'spark-md5';

const encoder = new TextEncoder();
let made = null;

function keep(bytes) {
  made = bytes;
  return bytes === null ? -1 : bytes.length;
}

export function takeMade() {
  const bytes = made;
  made = null;
  return bytes;
}

// The text of `bytes` in a charset the browser decodes, or null when they
// are not valid in it. The byte-order mark is text like any other.
function decoded(label, bytes) {
  try {
    return new TextDecoder(label, { fatal: true, ignoreBOM: true }).decode(bytes);
  } catch {
    return null;
  }
}

function sameBytes(a, b) {
  return a.length === b.length && a.every((byte, i) => byte === b[i]);
}

// UTF-16 is decoded by the browser, which refuses half a unit and half a
// surrogate pair. Every other charset by iconv-lite, which gives U+FFFD for
// a byte a charset lacks and '?' for a character it lacks: a text is valid
// in a charset only when it converts back to what it was.
const utf16 = { 'UTF-16LE': 'utf-16le', 'UTF-16BE': 'utf-16be' };

function textIn(charset, bytes) {
  const label = utf16[charset.toUpperCase()];
  if (label) return decoded(label, bytes);
  if (!iconv.encodingExists(charset)) return null;
  const text = iconv.decode(bytes, charset, { stripBOM: false });
  return sameBytes(iconv.encode(text, charset), bytes) ? text : null;
}

function bytesIn(charset, text) {
  if (!iconv.encodingExists(charset)) return null;
  const bytes = iconv.encode(text, charset, { addBOM: false });
  return iconv.decode(bytes, charset, { stripBOM: false }) === text ? bytes : null;
}

// Charsets are named as iconv names them ("UTF-16LE", "WINDOWS-1252",
// "CP850"); the program's own text is UTF-8.
export function knows(charset) {
  return utf16[charset.toUpperCase()] !== undefined || iconv.encodingExists(charset);
}

export function decode(charset, bytes) {
  const text = textIn(charset, bytes);
  return keep(text === null ? null : encoder.encode(text));
}

export function encode(charset, utf8) {
  const text = decoded('utf-8', utf8);
  return keep(text === null ? null : bytesIn(charset, text));
}

export function compose(utf8) {
  const text = decoded('utf-8', utf8);
  return keep(text === null ? null : encoder.encode(text.normalize('NFC')));
}

// Digests under way, by number.
const digests = new Map();
let lastDigest = 0;

export const md5 = {
  open() {
    digests.set(++lastDigest, new SparkMD5.ArrayBuffer());
    return lastDigest;
  },
  add(digest, bytes) {
    digests.get(digest).append(bytes.slice().buffer);
  },
  hex(digest) {
    return keep(encoder.encode(digests.get(digest).end()));
  },
  close(digest) {
    digests.delete(digest);
  },
};

// The standard streams of the run under way: its input given as bytes, its
// output and error kept.
export const streams = {
  input: new Uint8Array(),
  next: 0,
  output: [[], [], []],

  begin(input) {
    this.input = input;
    this.next = 0;
    this.output = [[], [], []];
  },
  print(stream, bytes) {
    this.output[stream].push(bytes);
  },
  readChar() {
    return this.next < this.input.length ? this.input[this.next++] : -1;
  },
  // Everything written to `stream` (1 or 2) since the run began.
  written(stream) {
    const pieces = this.output[stream];
    const all = new Uint8Array(pieces.reduce((size, piece) => size + piece.length, 0));
    pieces.reduce((at, piece) => (all.set(piece, at), at + piece.length), 0);
    return all;
  },
};
